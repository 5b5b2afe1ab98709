// SPDX-License-Identifier: MIT
// The file chooser: QFileDialog, with the request's rules applied to the
// name it returns.
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include <cstring>
#include <string>

#include "platform/qt/look.h"
#include "platform/qt/messagebox.h"

namespace qtwin {

namespace {

// The request's file types as Qt's name filters: "HTML Files (*.HTM)" with
// its patterns in either case; "*.*" stands for every file.
QStringList NameFilters(const char* filter) {
  QStringList filters;
  if (filter == nullptr) return filters;
  for (const char* p = filter; *p != '\0';) {
    QString description = ToQt(p);
    p += std::strlen(p) + 1;
    QStringList patterns;
    for (const QString& pattern : ToQt(p).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      if (pattern == QLatin1String("*.*")) {
        patterns << QStringLiteral("*");
        continue;
      }
      patterns << pattern;
      if (pattern.toLower() != pattern) patterns << pattern.toLower();
    }
    p += std::strlen(p) + 1;
    // Qt reads the patterns from the last parentheses of the text: those of
    // the description ("(*.HTM)") give way to the patterns in both cases.
    if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
      description = description.left(description.lastIndexOf(QLatin1Char('('))).trimmed();
    filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters;
}

// The chosen path as the request takes it: the default extension added to a
// name without one.
std::string ChosenPath(const OPENFILENAME& request, const QString& chosen) {
  std::string path = chosen.toLocal8Bit().toStdString();
  size_t base = path.rfind('/') + 1;
  if (path.find('.', base) == std::string::npos && request.lpstrDefExt != nullptr && request.lpstrDefExt[0] != '\0')
    path += std::string(".") + request.lpstrDefExt;
  return path;
}

// A refused name: a note over the chooser, which stays open (or opens again
// after the desktop's own dialog, which has closed).
void Refuse(QFileDialog* dialog, const QString& text, bool reopen) {
  QMessageBox* note = new QMessageBox(QMessageBox::Warning, dialog->windowTitle(), text, QMessageBox::Ok,
                                      dialog->isVisible() ? dialog : dialog->parentWidget());
  note->setAttribute(Qt::WA_DeleteOnClose);
  note->setWindowModality(Qt::WindowModal);
  QPointer<QFileDialog> chooser(dialog);
  if (reopen)
    QObject::connect(note, &QMessageBox::finished, note, [chooser] {
      if (chooser != nullptr && !CloseRequested()) chooser->open();
    });
  note->open();
}

QString TooLong(const std::string& path, uint32_t size) {
  return ToQt(path) + QStringLiteral("\nThe path is too long: at most %1 characters.").arg(size - 1);
}

// Qt's own dialog: a path longer than the request's buffer is refused at
// OK, before the overwrite question, never cut.
class ChooserDialog : public QFileDialog {
 public:
  ChooserDialog(HWND chooser, QWidget* owner) : QFileDialog(owner, ToQt(chooser->Text)), Record(chooser) {}

 protected:
  void accept() override {
    QStringList files = selectedFiles();
    if (!files.isEmpty() && IsWindow(Record)) {
      std::string path = ChosenPath(*Record->Request, files.first());
      if (path.size() + 1 > Record->Request->nMaxFile && !QFileInfo(files.first()).isDir()) {
        Refuse(this, TooLong(path, Record->Request->nMaxFile), false);
        return;
      }
    }
    QFileDialog::accept();
  }

 private:
  HWND Record;
};

void Answer(HWND chooser, QFileDialog* dialog, int result) {
  if (!IsWindow(chooser)) return;
  if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
    UserChoose(chooser, nullptr);
    return;
  }
  const OPENFILENAME& request = *chooser->Request;
  std::string path = ChosenPath(request, dialog->selectedFiles().first());
  if (path.size() + 1 > request.nMaxFile) {
    Refuse(dialog, TooLong(path, request.nMaxFile), true);
    return;
  }
  if (!UserChoose(chooser, path.c_str())) Refuse(dialog, ToQt(path) + QStringLiteral("\nThis file name cannot be used."), true);
}

}  // namespace

QWidget* MakeChooserWindow(HWND chooser) {
  const OPENFILENAME& request = *chooser->Request;
  QWidget* owner = chooser->Owner != nullptr ? static_cast<QWidget*>(chooser->Owner->BackendData) : nullptr;
  QFileDialog* dialog = new ChooserDialog(chooser, owner);
  bool save = (request.Flags & OFN_OVERWRITEPROMPT) != 0;
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode((request.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  QStringList filters = NameFilters(request.lpstrFilter);
  if (!filters.isEmpty()) dialog->setNameFilters(filters);
  if (request.lpstrDefExt != nullptr && request.lpstrDefExt[0] != '\0') dialog->setDefaultSuffix(ToQt(request.lpstrDefExt));
  dialog->setDirectory(QDir::currentPath());
  QObject::connect(dialog, &QFileDialog::finished, dialog, [chooser, dialog](int result) { Answer(chooser, dialog, result); });
  return dialog;
}

}  // namespace qtwin
