// A page control: a tab strip from the form's template with one page per tab.
// Each page is a child dialog of its own template, laid over the strip's display
// area and following the strip in the tab order.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Form.h"

namespace platform {

class TPageControl;

// One page: its controls bind to it by ID as to a form, and its commands and
// notifications reach them through it.
class TTabSheet : public TForm {
public:
    // Builds the page from its template (whose CLASS is "TTabSheet") and adds
    // it to the page control as its last page, hidden.
    TTabSheet(TPageControl& pageControl, int templateId, const std::string& caption);
    ~TTabSheet() override;

    TPageControl& PageControl() const { return pageControl_; }
    std::string Caption() const { return caption_; }

private:
    TPageControl& pageControl_;
    std::string caption_;
};

class TPageControl : public TControl {
public:
    TPageControl(TForm& form, int id);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet& Pages(int index) const { return *pages_.at(static_cast<size_t>(index)); }
    // The page in front, -1 while there is none.
    int ActivePageIndex() const;
    // Brings a page to the front from code; no notification is sent.
    void SetActivePageIndex(int index);

    // The user picked a tab: its page comes to the front.
    bool Notify(const NMHDR& header, LRESULT& result) override;

    // Registers the tab strip's window class; called before a template naming it is built.
    static void RegisterClass();

private:
    friend class TTabSheet;
    void AddPage(TTabSheet& page, const std::string& caption);
    void RemovePage(TTabSheet& page);
    // The strip's display area in the form's client coordinates.
    RECT DisplayRect() const;
    void ShowActivePage();

    std::vector<TTabSheet*> pages_;
};

}  // namespace platform
