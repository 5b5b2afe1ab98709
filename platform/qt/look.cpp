// SPDX-License-Identifier: MIT
// Style, fonts, dialog units and display text of the Qt backend.
#include "platform/qt/look.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace qtwin {

namespace {

// Gives the backend its style, fonts, pixel sizes and text conversion. ClassicLook chooses between
// the classic look and the desktop's own, and ApplyLook, DialogFont and DialogUnitBase all follow
// it. DialogUnitBase measures the dialog font and, outside the classic look, lets GrowToFit
// enlarge the result until the controls of the templates fit; it keeps the result, so the style
// and application font must be set before the first call. Record text is read as UTF-8 when its
// bytes have that form and as Latin-1 otherwise, and the index functions use the same test.
bool IsUtf8(const std::string& text) {
  size_t i = 0, n = text.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The first byte tells how many follow: 0xC3 asks for one more, so C3 A4 passes as "ä". A lone
    // 0xE4 asks for two, and a plain letter after it fails the test, so the whole text is read as
    // Latin-1.
    int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (more < 0) return false;
    for (int k = 1; k <= more; ++k)
      if (i + k >= n || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += static_cast<size_t>(more) + 1;
  }
  return true;
}

QString Decode(const std::string& text, bool utf8) {
  return utf8 ? QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
              : QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The classic Windows 3.x colours.
QPalette ClassicPalette() {
  QPalette p;
  const QColor grey(192, 192, 192), dark(128, 128, 128), white(255, 255, 255), black(0, 0, 0), navy(0, 0, 128);
  p.setColor(QPalette::Window, grey);
  p.setColor(QPalette::Button, grey);
  p.setColor(QPalette::WindowText, black);
  p.setColor(QPalette::ButtonText, black);
  p.setColor(QPalette::Base, white);
  p.setColor(QPalette::AlternateBase, white);
  p.setColor(QPalette::Text, black);
  p.setColor(QPalette::Light, white);
  p.setColor(QPalette::Midlight, QColor(223, 223, 223));
  p.setColor(QPalette::Mid, dark);
  p.setColor(QPalette::Dark, dark);
  p.setColor(QPalette::Shadow, black);
  p.setColor(QPalette::Highlight, navy);
  p.setColor(QPalette::HighlightedText, white);
  p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  p.setColor(QPalette::ToolTipText, black);
  // setColor without a group sets the role for all groups, so the disabled colours have to come
  // after the general ones.
  p.setColor(QPalette::Disabled, QPalette::WindowText, dark);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, dark);
  p.setColor(QPalette::Disabled, QPalette::Text, dark);
  return p;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// What the style needs to draw one control of a template whole.
struct Need {
  // Zero means no demand, which any size meets.
  int Width = 0, Height = 0;
};

QString PlainText(const char* text) { return WithoutMnemonic(ToQt(text != nullptr ? text : "")); }

// Sample widgets of the style, measured once per font.
struct Samples {
  int EditHeight, ButtonHeight, ButtonMargin, MarkWidth, MarkHeight;
};

Samples MeasureSamples(const QFont& font) {
  QLineEdit edit;
  edit.setFont(font);
  QPushButton button(QStringLiteral("Ag"));
  button.setFont(font);
  QRadioButton radio(QStringLiteral("Ag"));
  radio.setFont(font);
  QStyle* style = QApplication::style();
  QFontMetrics fm(font);
  Samples s{};
  s.EditHeight = edit.minimumSizeHint().height();
  // The text's own height and the style's margins; not the style's least
  // button height, which is meant for buttons laid out by Qt.
  s.ButtonMargin = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) / 2 +
                        style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button));
  s.ButtonHeight = fm.height() + s.ButtonMargin;
  // Taking the sample text's width away leaves the mark with its spacing, to which NeedOf adds the
  // real text.
  s.MarkWidth = radio.sizeHint().width() - fm.horizontalAdvance(QStringLiteral("Ag"));
  s.MarkHeight = radio.sizeHint().height();
  return s;
}

Need NeedOf(const ControlTemplate& c, const QFontMetrics& fm, const Samples& s) {
  Need need;
  // Measured without the mnemonic sign, which takes no room on screen: "&Find" counts as "Find".
  QString text = PlainText(c.Text);
  int textW = fm.horizontalAdvance(text);
  switch (c.Class) {
    case ControlClass::Static:
      // The low four bits hold the kind of static or button; the bits above them are separate
      // flags.
      if ((c.Style & 0xF) == SS_ICON) break;
      need.Height = fm.height();
      // A label of one line must hold its text on that line.
      need.Width = textW;
      break;
    case ControlClass::Edit:
      if (!(c.Style & ES_MULTILINE)) need.Height = s.EditHeight;
      break;
    case ControlClass::Button:
      switch (c.Style & 0xF) {
        // Only the caption's width matters here, with an average character to spare on each side.
        case BS_GROUPBOX: need.Width = textW + 2 * fm.averageCharWidth(); break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
          need.Width = s.MarkWidth + textW;
          need.Height = s.MarkHeight;
          break;
        default:
          need.Width = textW + s.ButtonMargin;
          need.Height = s.ButtonHeight;
          break;
      }
      break;
    case ControlClass::ListBox:
    case ControlClass::ComboBox: break;
  }
  return need;
}

// A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height.
// 50 units at a base width of 7 are 87.5, rounded to 88 pixels.
int UnitsToPixels(int units, int base, int per) { return Round(static_cast<double>(units) * base / per); }

// The base grown until every control of the templates of that font fits.
void GrowToFit(int points, int& cw, int& ch) {
  QFont font = DialogFont(points);
  QFontMetrics fm(font);
  Samples samples = MeasureSamples(font);
  const ResourceTable& table = InstalledResources();
  // Each round adds at most one pixel to each base. If 50 units must hold 90 pixels, a width of 7
  // gives 88 and fails, and 8 gives 100 and fits. The limit ends the search when no base can help,
  // as with a text in a control of width 0.
  for (int round = 0; round < 64; ++round) {
    bool wider = false, taller = false;
    for (int d = 0; d < table.DialogCount; ++d) {
      const DialogTemplate& dialog = *table.Dialogs[d];
      // Dialogs of one point size share a base, so one tight control widens them all.
      if (dialog.PointSize != points) continue;
      for (int i = 0; i < dialog.ControlCount; ++i) {
        const ControlTemplate& c = dialog.Controls[i];
        Need need = NeedOf(c, fm, samples);
        if (UnitsToPixels(c.Width, cw, 4) < need.Width) wider = true;
        if (UnitsToPixels(c.Height, ch, 8) < need.Height) taller = true;
      }
    }
    if (!wider && !taller) return;
    if (wider) ++cw;
    if (taller) ++ch;
  }
}

}  // namespace

bool ClassicLook() {
  const char* style = std::getenv("VARDOMEX_STYLE");
  return style != nullptr && std::strcmp(style, "classic") == 0;
}

void ApplyLook(QApplication& app) {
  if (!ClassicLook()) return;
  // create returns null when the style is not available; the classic palette is set even then. The
  // application takes ownership of the style.
  if (QStyle* windows = QStyleFactory::create(QStringLiteral("Windows"))) app.setStyle(windows);
  app.setPalette(ClassicPalette());
}

QFont DialogFont(int points) {
  if (ClassicLook()) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(points);
    return font;
  }
  QFont font = QApplication::font();
  // pointSizeF is -1 for a font whose size was set in pixels; 9 points are assumed then.
  double size = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
  // A template size of 8 stands for the desktop's own size: with a 10 point desktop font, 8 gives
  // 10 and 10 gives 12.5.
  font.setPointSizeF(size * points / 8.0);
  return font;
}

QFont FontOf(HWND window) {
  // A control has no template of its own here; its font comes from its owner's. Without a template
  // the size is 8.
  if (window != nullptr && window->Kind == WindowKind::Control) window = window->Owner;
  int points = window != nullptr && window->Template != nullptr ? window->Template->PointSize : 8;
  return DialogFont(points);
}

void DialogUnitBase(int points, int& charWidth, int& charHeight) {
  static std::map<int, std::pair<int, int>> known;
  auto found = known.find(points);
  if (found == known.end()) {
    QFontMetricsF fm(DialogFont(points));
    double letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average letter width, rounded to the nearest pixel: 52 letters over 390 pixels average
    // 7.5, and (15 + 1) / 2 gives 8.
    int cw = static_cast<int>((letters / 26.0 + 1.0) / 2.0);
    int ch = static_cast<int>(std::ceil(fm.height()));
    if (!ClassicLook()) GrowToFit(points, cw, ch);
    found = known.emplace(points, std::make_pair(cw, ch)).first;
  }
  charWidth = found->second.first;
  charHeight = found->second.second;
}

int MenuBarHeight() {
  static int height = 0;
  if (height == 0) {
    QMenuBar bar;
    // A native menu bar may lie outside the window, so its height would not be the room needed
    // inside. The menu added below gives the bar an item to measure.
    bar.setNativeMenuBar(false);
    bar.addMenu(QStringLiteral("&File"));
    height = bar.sizeHint().height();
  }
  return height;
}

QString ToQt(const std::string& text) { return Decode(text, IsUtf8(text)); }

std::string FromQt(const QString& text) { return text.toUtf8().toStdString(); }

int QtIndexOf(const std::string& text, int byte) {
  byte = std::clamp(byte, 0, static_cast<int>(text.size()));
  // The encoding is judged on the whole text, because a prefix cut inside a UTF-8 character would
  // pass for Latin-1 and give a wrong count.
  return static_cast<int>(Decode(text.substr(0, static_cast<size_t>(byte)), IsUtf8(text)).size());
}

int ByteIndexOf(const std::string& text, int qtIndex) {
  QString shown = ToQt(text);
  qtIndex = std::clamp(qtIndex, 0, static_cast<int>(shown.size()));
  // Latin-1 has one byte for each Qt position, so the index stays as it is. In UTF-8 the part
  // before it is encoded again and its bytes counted.
  if (!IsUtf8(text)) return qtIndex;
  return static_cast<int>(shown.left(qtIndex).toUtf8().size());
}

QString WithoutMnemonic(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the sign and keeps what follows, so "&File" gives "File" and "&&" gives "&". A sign at
    // the very end is kept.
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

QChar MnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
    // Steps over both signs of "&&", so the second is not taken for the start of a mnemonic: "A &&
    // &B" gives 'b'.
    ++i;
  }
  return QChar();
}

QPixmap IconPixmap(const IconTemplate& icon) {
  QImage image(icon.Width, icon.Height, QImage::Format_ARGB32);
  // The pixels are stored row by row from the top, each with its alpha as QRgb has it.
  for (int y = 0; y < icon.Height; ++y)
    for (int x = 0; x < icon.Width; ++x) image.setPixel(x, y, icon.Pixels[y * icon.Width + x]);
  return QPixmap::fromImage(image);
}

}  // namespace qtwin
