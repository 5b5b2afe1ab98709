// SPDX-License-Identifier: MIT
// List boxes and drop-down combo boxes, and the keys that move in a list.
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/controlwidget.h"
#include "platform/qt/look.h"

namespace qtwin {

namespace {

// The position the keyboard asks for in a list of count items at sel
// (-1: none): arrows, Home, End, the page keys, or the next item starting
// with a typed letter; -1 when the key is none of them.
int ListTarget(HWND list, QKeyEvent* event, int page) {
  int count = static_cast<int>(list->Items.size());
  int sel = list->Selection;
  if (count == 0) return -1;
  switch (event->key()) {
    case Qt::Key_Up: return std::max(0, sel - 1);
    case Qt::Key_Down: return std::min(count - 1, sel + 1);
    case Qt::Key_Home: return 0;
    case Qt::Key_End: return count - 1;
    case Qt::Key_PageUp: return std::max(0, sel - page);
    case Qt::Key_PageDown: return std::min(count - 1, std::max(sel, 0) + page);
    default: break;
  }
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return -1;
  std::string text = FromQt(event->text());
  if (text.empty() || static_cast<unsigned char>(text[0]) <= 0x20) return -1;
  return NextItemStartingWith(list, sel, text[0]);
}

bool SelectByKey(HWND list, QKeyEvent* event, int page) {
  int target = ListTarget(list, event, page);
  if (target < 0) return false;
  if (target != list->Selection) UserSelect(list, target);
  return true;
}

QStringList Shown(const std::vector<std::string>& items) {
  QStringList shown;
  for (const std::string& item : items) shown << ToQt(item);
  return shown;
}

class ListWidget : public ControlWidgetOf<QListWidget> {
 public:
  ListWidget(HWND control, QWidget* client) : ControlWidgetOf(control, client) {
    setFont(FontOf(control));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setVerticalScrollBarPolicy((control->Style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
      if (!Updating && row >= 0 && row != Record->Selection) UserSelect(Record, row);
      // Refused (a modal window is open): the record's selection shows again.
      if (!Updating && IsWindow(Record) && WidgetOf(Record) == this) Update();
    });
  }

  void Update() override {
    Updating = true;
    if (Items != Record->Items) {
      clear();
      addItems(Shown(Record->Items));
      Items = Record->Items;
    }
    int row = Record->Selection;
    if (currentRow() != row) {
      if (row >= 0) setCurrentRow(row);
      else {
        setCurrentRow(-1);
        clearSelection();
      }
    }
    if (row >= 0) scrollToItem(item(row));
    Updating = false;
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QListWidget::focusInEvent(event);
    NoteFocus(Record);
  }
  void keyPressEvent(QKeyEvent* event) override {
    int rowH = std::max(1, sizeHintForRow(0));
    int page = std::max(1, viewport()->height() / rowH - 1);
    if (!SelectByKey(Record, event, page)) event->ignore();
  }

 private:
  std::vector<std::string> Items;
  bool Updating = false;
};

// The drop-down list: the selected item and an arrow button; the list
// opens on a click, Alt+Down or F4.
class ComboWidget : public ControlWidgetOf<QComboBox> {
 public:
  ComboWidget(HWND control, QWidget* client) : ControlWidgetOf(control, client) {
    setFont(FontOf(control));
    setEditable(false);
    resize(control->Rect.right - control->Rect.left, sizeHint().height());
    // The template's height is the open list's.
    int rowH = std::max(1, QFontMetrics(font()).height() + 2);
    setMaxVisibleItems(std::max(3, (control->Rect.bottom - control->Rect.top - height()) / rowH));
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
      if (index >= 0 && index != Record->Selection) UserSelect(Record, index);
      if (IsWindow(Record) && WidgetOf(Record) == this) Update();
    });
  }

  void Update() override {
    bool blocked = blockSignals(true);
    if (Items != Record->Items) {
      clear();
      addItems(Shown(Record->Items));
      Items = Record->Items;
    }
    if (currentIndex() != Record->Selection) setCurrentIndex(Record->Selection);
    blockSignals(blocked);
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QComboBox::focusInEvent(event);
    NoteFocus(Record);
  }
  void keyPressEvent(QKeyEvent* event) override {
    int key = event->key();
    bool alt = event->modifiers() & Qt::AltModifier;
    // Alt+F4 is the key that closes a window, never the list's.
    if ((key == Qt::Key_F4 && !alt) || (alt && (key == Qt::Key_Down || key == Qt::Key_Up))) {
      if (AcceptsInput(Record) && !Record->Items.empty()) showPopup();
      return;
    }
    if (alt || !SelectByKey(Record, event, 8)) event->ignore();
  }
  // The wheel does not change the category under a passing pointer.
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }

 private:
  std::vector<std::string> Items;
};

}  // namespace

ControlWidget* MakeListWidget(HWND control, QWidget* client) { return new ListWidget(control, client); }
ControlWidget* MakeComboWidget(HWND control, QWidget* client) { return new ComboWidget(control, client); }

}  // namespace qtwin
