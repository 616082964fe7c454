/*
 * Shows a popup menu at a point in a dialog and returns the chosen item's value, or
 * kMenuDismissed. A handler installed through SetPopupMenuHandler answers every later call in
 * place of the Qt menu until it is replaced.
 */
#include "platform/popup_menu.h"

#include <QMenu>
#include <utility>

#include "drawing/qt_strings.h"
#include "platform/dialog.h"
#include "platform/dialog_window.h"
#include "platform/qt_menu.h"

namespace platform {

namespace {

int ShowQtMenu(const Dialog& owner, std::span<const MenuItem> items, int x, int y) {
  // A dialog with no window has nowhere to anchor the menu, so the call counts as dismissed and no
  // menu is built.
  DialogWindow* window = owner.Window();
  if (window == nullptr) {
    return kMenuDismissed;
  }
  const std::unique_ptr<QMenu> menu = MakeQtMenu(*window, items);
  // exec blocks until an item is chosen or the menu is closed. x and y are window coordinates, so
  // they are mapped to screen coordinates first.
  const QAction* chosen = menu->exec(window->mapToGlobal(QPoint(x, y)));
  return chosen != nullptr ? chosen->data().toInt() : kMenuDismissed;
}

PopupMenuHandler& MenuHandlerSlot() {
  static PopupMenuHandler handler;
  return handler;
}

}  // namespace

int TrackPopupMenu(const Dialog& owner, std::span<const MenuItem> items, int x, int y) {
  // The handler is taken by value, so one that calls SetPopupMenuHandler while it runs does not
  // replace itself mid-call.
  const PopupMenuHandler handler = MenuHandlerSlot();
  return handler ? handler(items, x, y) : ShowQtMenu(owner, items, x, y);
}

PopupMenuHandler SetPopupMenuHandler(PopupMenuHandler handler) {
  // Returns the previous handler so a caller can put it back; installing an empty handler brings
  // back the Qt menu.
  return std::exchange(MenuHandlerSlot(), std::move(handler));
}

}  // namespace platform
