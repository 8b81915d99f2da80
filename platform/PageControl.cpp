/*
 * Keeps a tab strip and a set of page dialogs in step. A page creates its window and then adds
 * itself to the control; its destructor takes it out again. The position in pages_ is also the
 * tab's index, so both change together. Whether the user picks a tab or code sets one,
 * ShowActivePage reads the selection back from the strip and shows that page alone.
 */
#include "platform/PageControl.h"

#include <commctrl.h>

#include <algorithm>

namespace platform {

// ---- TTabSheet ---------------------------------------------------------------

TTabSheet::TTabSheet(TPageControl& pageControl, int templateId, const std::string& caption)
    : pageControl_(pageControl), caption_(caption) {
    // The page's parent is the form, not the tab strip, so DisplayRect works in the form's
    // coordinates. The window must exist before AddPage, which positions it.
    CreateFromTemplate(templateId, "TTabSheet", pageControl.Form().Handle());
    pageControl_.AddPage(*this, caption);
}

TTabSheet::~TTabSheet() {
    pageControl_.RemovePage(*this);
}

// ---- TPageControl ------------------------------------------------------------

void TPageControl::RegisterClass() {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&classes);
}

TPageControl::TPageControl(TForm& form, int id) : TControl(form, id) {}

int TPageControl::ActivePageIndex() const {
    return static_cast<int>(::SendMessageA(Handle(), TCM_GETCURSEL, 0, 0));
}

void TPageControl::SetActivePageIndex(int index) {
    // An index out of range is ignored and the current page stays.
    if (index < 0 || index >= PageCount()) return;
    ::SendMessageA(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so Notify does not run and the pages must be switched
    // here.
    ShowActivePage();
}

bool TPageControl::Notify(const NMHDR& header, LRESULT& result) {
    if (header.code != TCN_SELCHANGE) return false;
    ShowActivePage();
    result = 0;
    return true;
}

void TPageControl::AddPage(TTabSheet& page, const std::string& caption) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    std::string text = caption;
    item.pszText = text.data();
    // Taken before push_back, so it is the new page's own index: 0 for the first, which follows
    // the strip itself in the tab order.
    const int index = PageCount();
    ::SendMessageA(Handle(), TCM_INSERTITEMA, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&item));
    pages_.push_back(&page);
    // Over the display area, right after the strip and its earlier pages in the
    // tab order, so that Tab goes from the strip into the page, then on to the form.
    HWND after = index == 0 ? Handle() : pages_[static_cast<size_t>(index - 1)]->Handle();
    const RECT area = DisplayRect();
    ::SetWindowPos(page.Handle(), after, area.left, area.top, area.right - area.left,
                   area.bottom - area.top, SWP_NOACTIVATE | SWP_HIDEWINDOW);
    // The first page is selected as soon as it arrives; later ones stay hidden until chosen.
    if (index == 0) SetActivePageIndex(0);
}

// The list holds plain pointers and does not own the pages, so a page must leave it before it is
// gone.
void TPageControl::RemovePage(TTabSheet& page) {
    const auto found = std::find(pages_.begin(), pages_.end(), &page);
    if (found == pages_.end()) return;
    ::SendMessageA(Handle(), TCM_DELETEITEM, static_cast<WPARAM>(found - pages_.begin()), 0);
    pages_.erase(found);
}

// TCM_ADJUSTRECT with FALSE shrinks the strip's client rectangle to the area below or beside its
// tabs. The result is then mapped as two points to the form.
RECT TPageControl::DisplayRect() const {
    RECT area;
    ::GetClientRect(Handle(), &area);
    ::SendMessageA(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    ::MapWindowPoints(Handle(), Form().Handle(), reinterpret_cast<POINT*>(&area), 2);
    return area;
}

void TPageControl::ShowActivePage() {
    // With no selection this is -1, which matches no page, so all are hidden.
    const int active = ActivePageIndex();
    // Read once before the loop, so it names the control that had the focus before any page was
    // hidden.
    HWND focus = ::GetFocus();
    for (int i = 0; i < PageCount(); ++i) {
        HWND page = pages_[static_cast<size_t>(i)]->Handle();
        if (i == active) {
            ::ShowWindow(page, SW_SHOWNA);
        } else {
            // The focus does not stay on a control that goes out of sight.
            if (focus && (focus == page || ::IsChild(page, focus))) ::SetFocus(Handle());
            ::ShowWindow(page, SW_HIDE);
        }
    }
}

}  // namespace platform
