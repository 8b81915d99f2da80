/*
 * Binds C++ objects to the child windows of a form and turns their notifications into callbacks.
 * Each control finds its window by ID and registers with the form on construction, and leaves the
 * form's list on destruction. Captions, bounds and check states are read from the window on
 * demand; what the window cannot hold, such as a modal result or bevels, lives in the object.
 * Panels also need their own window class, whose procedure finds the object through the window's
 * user data.
 */
#include "platform/Controls.h"

#include "platform/Exception.h"
#include "platform/Handle.h"

namespace platform {

namespace {

constexpr const char* PanelClassName = "TPanel";

LRESULT CALLBACK PanelProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Null until a TPanel has bound to the window and again once it is gone; the panel then paints
    // as a plain face without bevels.
    auto* panel = reinterpret_cast<TPanel*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (msg) {
        case WM_ERASEBKGND:
            // Claims the erasing as done, since WM_PAINT fills the whole client area; erasing
            // first would only add flicker.
            return TRUE;
        case WM_PAINT: {
            ScopedPaint paint(window);
            RECT client;
            ::GetClientRect(window, &client);
            ::FillRect(paint.dc(), &client, ::GetSysColorBrush(COLOR_BTNFACE));
            if (panel) panel->Paint(paint.dc());
            return 0;
        }
        case WM_NCHITTEST:
            // Clicks on the panel's face belong to the form beneath it.
            return HTTRANSPARENT;
        default:
            return ::DefWindowProcA(window, msg, wParam, lParam);
    }
}

// One pixel of bevel on each side of the rectangle, which then shrinks by it.
void DrawBevel(HDC dc, RECT& rect, TBevelCut cut) {
    // BF_ADJUST below moves the rectangle inside the edge just drawn, so a second call draws
    // within the first.
    if (cut == TBevelCut::bvNone) return;
    ::DrawEdge(dc, &rect, cut == TBevelCut::bvLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
               BF_RECT | BF_ADJUST);
}

}  // namespace

void RegisterControlClasses() {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    // Makes repeated calls harmless: a class that is already registered is left as it is.
    if (::GetClassInfoExA(instance, PanelClassName, &existing)) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &PanelProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = PanelClassName;
    ::RegisterClassExA(&wc);
}

// ---- TControl ---------------------------------------------------------------

TControl::TControl(TForm& form, int id)
    : form_(form), id_(id), handle_(::GetDlgItem(form.Handle(), id)) {
    // Thrown before AddControl, so the form never lists a half-built control; the destructor does
    // not run for an object whose constructor threw.
    if (!handle_) {
        throw Exception(FormatMessageText("Control %s not found", std::to_string(id)));
    }
    form_.AddControl(this);
}

// Uses the form, so the form must still exist when its controls are destroyed.
TControl::~TControl() {
    form_.RemoveControl(this);
}

std::string TControl::Caption() const {
    const int length = ::GetWindowTextLengthA(handle_);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(handle_, text.data(), length + 1);
    // Drops the terminator and any excess if fewer characters were copied than announced; a failed
    // copy yields an empty string.
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void TControl::SetCaption(const std::string& caption) {
    ::SetWindowTextA(handle_, caption.c_str());
}

bool TControl::Enabled() const {
    return ::IsWindowEnabled(handle_) != FALSE;
}

void TControl::SetEnabled(bool enabled) {
    ::EnableWindow(handle_, enabled ? TRUE : FALSE);
}

bool TControl::Visible() const {
    // Reads the control's own style bit, so a shown control counts as visible even while its form
    // is hidden. IsWindowVisible would also ask the parents.
    return (::GetWindowLongA(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TControl::SetVisible(bool visible) {
    ::ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
}

RECT TControl::BoundsRect() const {
    RECT rect{};
    ::GetWindowRect(handle_, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(handle_), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    ::SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

int TControl::Width() const {
    const RECT rect = BoundsRect();
    return rect.right - rect.left;
}

int TControl::Height() const {
    const RECT rect = BoundsRect();
    return rect.bottom - rect.top;
}

HFONT TControl::Font() const {
    return reinterpret_cast<HFONT>(::SendMessageA(handle_, WM_GETFONT, 0, 0));
}

// The base handlers decline everything; a subclass overrides those it answers and returns true for
// what it has handled.
bool TControl::Command(WORD) {
    return false;
}

bool TControl::Notify(const NMHDR&, LRESULT&) {
    return false;
}

bool TControl::DrawItem(const DRAWITEMSTRUCT&) {
    return false;
}

bool TControl::CtlColor(HDC, LRESULT&) {
    return false;
}

// ---- TLabel -----------------------------------------------------------------

TLabel::TLabel(TForm& form, int id) : TControl(form, id) {
    // The template's bounds need not fit the text, so the label is sized at once; its left and top
    // stay.
    AdjustBounds();
}

void TLabel::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    AdjustBounds();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    if (!autoSize_) return;
    // Measures with the label's own font, because a fresh DC has the system font selected.
    ScopedGetDC dc(Handle());
    ScopedSelectObject font(dc.get(), Font());
    // As the static item draws it: one line per line break, "&" marking an access key.
    std::string text = Caption();
    // An empty text would measure as zero high; a space keeps the label one line tall.
    if (text.empty()) text = " ";
    RECT rect{0, 0, 0, 0};
    ::DrawTextA(dc.get(), text.c_str(), static_cast<int>(text.size()), &rect,
                DT_CALCRECT | DT_NOCLIP | DT_EXPANDTABS);
    const RECT bounds = BoundsRect();
    SetBounds(bounds.left, bounds.top, rect.right - rect.left, rect.bottom - rect.top);
}

// ---- TButton ----------------------------------------------------------------

TButton::TButton(TForm& form, int id) : TControl(form, id) {
    // The low four bits of the style hold the button type, so the template decides which button
    // starts as the default.
    default_ = (::GetWindowLongA(Handle(), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
}

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    ::SendMessageA(Handle(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    // The style only draws the heavy border; the dialog must also be told which ID is its default.
    // Clearing the flag sends no such message, so the dialog's default ID is not changed here.
    if (isDefault) ::SendMessageA(Form().Handle(), DM_SETDEFID, static_cast<WPARAM>(Id()), 0);
}

void TButton::Click() {
    // Set before OnClick runs, so a handler that sets another result on the form has the last
    // word.
    if (modalResult_ != mrNone) Form().SetModalResult(modalResult_);
    if (OnClick) OnClick();
}

bool TButton::Command(WORD code) {
    if (code != BN_CLICKED) return false;
    Click();
    return true;
}

bool TButton::AnswersDialogKey(int id) const {
    // One button may have both flags and then answers both keys; with neither it answers none.
    return (id == IDOK && default_) || (id == IDCANCEL && cancel_);
}

// ---- TCheckBox --------------------------------------------------------------

TCheckBox::TCheckBox(TForm& form, int id) : TControl(form, id) {}

bool TCheckBox::Checked() const {
    // A grayed third state counts as not checked. BM_SETCHECK below sends no BN_CLICKED, so
    // setting the state from code does not run OnClick.
    return ::SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool checked) {
    ::SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TCheckBox::Command(WORD code) {
    if (code != BN_CLICKED) return false;
    if (OnClick) OnClick();
    return true;
}

// ---- TPanel -----------------------------------------------------------------

TPanel::TPanel(TForm& form, int id) : TControl(form, id) {
    ::SetWindowLongPtrA(Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

// The window can outlive this object, so the pointer is cleared before PanelProc could paint
// through it.
TPanel::~TPanel() {
    ::SetWindowLongPtrA(Handle(), GWLP_USERDATA, 0);
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    outer_ = cut;
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

void TPanel::SetBevelInner(TBevelCut cut) {
    inner_ = cut;
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

void TPanel::Paint(HDC dc) const {
    RECT rect;
    ::GetClientRect(Handle(), &rect);
    // The order matters, as the first call shrinks the rectangle: in a 100 x 40 panel the outer
    // bevel runs along 0 to 100 and the inner one along 1 to 99. With no outer bevel, the inner
    // one moves out to the edge.
    DrawBevel(dc, rect, outer_);
    DrawBevel(dc, rect, inner_);
}

}  // namespace platform
