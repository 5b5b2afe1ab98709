// SPDX-License-Identifier: MIT
// The help window: the topics of the help file (platform/helptext.h) in a
// QTextBrowser. A link "#topic-N" opens topic N, by mouse or by Tab and
// Enter; Back goes to the topic before, Contents to topic 1, Ctrl+F finds a
// text on the page. The view loads nothing from outside the page.
#include "platform/qt/helpwindow.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "platform/helptext.h"
#include "platform/platform.h"
#include "platform/qt/look.h"

namespace qtwin {

namespace {

// A view that shows the page alone: no images, style sheets or other files.
class HelpView : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;
  QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

class HelpWindow : public QWidget {
 public:
  HelpWindow() {
    setWindowTitle(QStringLiteral("Vardomex Help"));
    resize(560, 480);
    QPushButton* contents = new QPushButton(QStringLiteral("&Contents"));
    BackButton = new QPushButton(QStringLiteral("&Back"));
    FindField = new QLineEdit;
    FindField->setPlaceholderText(QStringLiteral("Find"));
    FindField->setAccessibleName(QStringLiteral("Find"));
    FindField->hide();
    View = new HelpView;
    View->setOpenLinks(false);
    View->setAccessibleName(QStringLiteral("Help topic"));
    QHBoxLayout* bar = new QHBoxLayout;
    bar->addWidget(contents);
    bar->addWidget(BackButton);
    bar->addWidget(FindField, 1);
    bar->addStretch();
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(View, 1);
    connect(contents, &QPushButton::clicked, this, [this] { Open(1, true); });
    connect(BackButton, &QPushButton::clicked, this, [this] { Back(); });
    connect(View, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { Follow(url); });
    QShortcut* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
      FindField->show();
      FindField->setFocus();
      FindField->selectAll();
    });
    connect(FindField, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    QShortcut* hideFind = new QShortcut(QKeySequence(Qt::Key_Escape), FindField, nullptr, nullptr, Qt::WidgetShortcut);
    connect(hideFind, &QShortcut::activated, this, [this] {
      FindField->hide();
      View->setFocus();
    });
  }

  void Load(const std::string& path) { Path = path; }

  // Shows topic. False, having said why, when the file cannot be read as a
  // help file or has no such topic.
  bool Open(uint32_t topic, bool remember) {
    HelpTopic found;
    if (!FindHelpTopic(Path, topic, found)) return false;
    if (remember && Current != 0 && Current != topic) History.push_back(Current);
    Current = topic;
    setWindowTitle(ToQt(HelpWindowTitle(found.Title)));
    View->setHtml(ToQt("<html><body>" + SafeHelpHtml(found.Body) + "</body></html>"));
    BackButton->setEnabled(!History.empty());
    return true;
  }

 private:
  void Back() {
    if (History.empty()) return;
    uint32_t topic = History.back();
    History.pop_back();
    Open(topic, false);
  }

  // "#topic-N" opens topic N; an anchor of the page scrolls to it; nothing
  // else is followed.
  void Follow(const QUrl& url) {
    QString fragment = url.fragment();
    if (!url.isRelative() || !url.path().isEmpty()) return;
    if (fragment.startsWith(QLatin1String("topic-"))) {
      bool number = false;
      uint32_t topic = fragment.mid(6).toUInt(&number);
      if (number) Open(topic, true);
      return;
    }
    View->scrollToAnchor(fragment);
  }

  // The next place of the text, going round to the top.
  void FindNext() {
    QString text = FindField->text();
    if (text.isEmpty()) return;
    if (!View->find(text)) {
      View->moveCursor(QTextCursor::Start);
      View->find(text);
    }
  }

  HelpView* View;
  QPushButton* BackButton;
  QLineEdit* FindField;
  std::string Path;
  uint32_t Current = 0;
  std::vector<uint32_t> History;
};

HelpWindow* TheHelpWindow = nullptr;

}  // namespace

void ShowHelpTopic(const char* path, uint32_t topic) {
  if (TheHelpWindow == nullptr) TheHelpWindow = new HelpWindow;
  TheHelpWindow->Load(path);
  if (!TheHelpWindow->Open(topic, true)) return;
  TheHelpWindow->show();
  TheHelpWindow->raise();
  TheHelpWindow->activateWindow();
}

}  // namespace qtwin
