#include "core/menu.h"

namespace {

// One past the last slot of a page: page 200 grows with the user cheats.
int PageEnd(int page) {
  if (page == kBuiltinCheatsPage) return kBuiltinCheatsPage + kPageRows;
  if (page == kToolsPage) return kToolsPageEnd;
  return kFirstUserCheatSlot + Menu.userCheatRows;
}

int Smaller(int a, int b) { return a < b ? a : b; }

}  // namespace

void SetUserCheatRowCount(int count) { Menu.userCheatRows = count; }

void SetPage(int page, bool toLast) {
  Menu.pageStart = page;
  Menu.pageEnd = PageEnd(page);
  Menu.windowFirst = page;
  Menu.windowEnd = Smaller(page + kPageRows, Menu.pageEnd);
  Menu.selected = page;
  if (toLast) {
    // The window holding the last row, in steps of whole windows from the
    // page's start, as DOWN would have scrolled it.
    Menu.windowFirst = page + kPageRows * ((Menu.pageEnd - 1 - page) / kPageRows);
    Menu.windowEnd = Menu.pageEnd;
    Menu.selected = Menu.pageEnd - 1;
  }
}
