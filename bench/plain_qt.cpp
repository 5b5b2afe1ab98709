// SPDX-License-Identifier: MIT
// A plain Qt Widgets program of the main window's kind, for the window
// benchmarks' ratios: a window titled "Plain Qt" with a line edit that has
// the focus, its doubled value in a read-only one, a list and a combo box.
// With VARDOMEX_EXIT_ON_FIRST_DRAW set it ends as soon as the window has
// been drawn and the drawing has reached the display, as vardomex does.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include <cstdlib>

namespace {

bool ExitOnFirstDraw = false;

class Window : public QWidget {
 protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    Drawn = true;
  }

 public:
  bool Drawn = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ExitOnFirstDraw = std::getenv("VARDOMEX_EXIT_ON_FIRST_DRAW") != nullptr;
  Window window;
  window.setWindowTitle(QStringLiteral("Plain Qt"));
  window.setFixedSize(540, 320);
  QComboBox combo(&window);
  combo.setGeometry(20, 10, 500, 28);
  for (const char* item : {"Length", "Area", "Volume", "Mass", "Time"}) combo.addItem(QString::fromLatin1(item));
  QLineEdit input(&window), output(&window);
  input.setGeometry(20, 50, 230, 26);
  output.setGeometry(290, 50, 230, 26);
  output.setReadOnly(true);
  QListWidget list(&window);
  list.setGeometry(20, 90, 230, 200);
  for (int i = 0; i < 40; ++i) list.addItem(QStringLiteral("Unit %1").arg(i));
  QObject::connect(&input, &QLineEdit::textChanged, &output,
                   [&output](const QString& text) { output.setText(QString::number(text.toDouble() * 2)); });
  window.show();
  input.setFocus();
  if (!ExitOnFirstDraw) return app.exec();
  while (!window.Drawn) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::processEvents();
  QGuiApplication::sync();
  std::_Exit(0);
}
