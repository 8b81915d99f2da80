// Thin controls over the dialog items of a form built from a template: each one
// binds to its item by ID when it is constructed and unbinds when it goes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/Form.h"

namespace platform {

// Registers the window classes that templates name for our own controls
// ("TPanel"); called before a template is built.
void RegisterControlClasses();

class TControl {
public:
    // Binds to the form's dialog item of that ID; throws when there is none.
    TControl(TForm& form, int id);
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl();

    TForm& Form() const { return form_; }
    HWND Handle() const { return handle_; }
    int Id() const { return id_; }

    std::string Caption() const;
    virtual void SetCaption(const std::string& caption);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    // The bounds in the client coordinates of the form, in pixels.
    RECT BoundsRect() const;
    void SetBounds(int left, int top, int width, int height);
    int Left() const { return BoundsRect().left; }
    int Top() const { return BoundsRect().top; }
    int Width() const;
    int Height() const;
    // The font the item draws with (the form's template font unless changed).
    HFONT Font() const;

    // Messages that the form routes to the control they come from. Each returns
    // whether it handled the message.
    virtual bool Command(WORD code);
    virtual bool Notify(const NMHDR& header, LRESULT& result);
    virtual bool DrawItem(const DRAWITEMSTRUCT& item);
    virtual bool CtlColor(HDC dc, LRESULT& brush);
    // Whether Enter (IDOK) or Esc (IDCANCEL) in the dialog clicks this control.
    virtual bool AnswersDialogKey(int) const { return false; }

private:
    TForm& form_;
    int id_;
    HWND handle_;
};

// A static text that sizes itself to its caption while AutoSize is on.
class TLabel : public TControl {
public:
    TLabel(TForm& form, int id);
    void SetCaption(const std::string& caption) override;
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

private:
    void AdjustBounds();
    bool autoSize_ = true;
};

// A push button: a click sets the form's modal result (when it has one), then
// runs OnClick. The default button answers Enter, the cancel button Esc.
class TButton : public TControl {
public:
    TButton(TForm& form, int id);

    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool cancel) { cancel_ = cancel; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    // What a click of the user does.
    void Click();
    std::function<void()> OnClick;

    bool Command(WORD code) override;
    bool AnswersDialogKey(int id) const override;

private:
    bool default_ = false;
    bool cancel_ = false;
    int modalResult_ = mrNone;
};

class TCheckBox : public TControl {
public:
    TCheckBox(TForm& form, int id);

    bool Checked() const;
    void SetChecked(bool checked);

    std::function<void()> OnClick;
    bool Command(WORD code) override;
};

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A panel: a face-coloured area with an outer and an inner bevel of one pixel.
// Its item in the template has the class "TPanel" and stands after the
// controls that lie on it, so that they stay above it.
class TPanel : public TControl {
public:
    TPanel(TForm& form, int id);
    ~TPanel() override;

    TBevelCut BevelOuter() const { return outer_; }
    void SetBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const { return inner_; }
    void SetBevelInner(TBevelCut cut);

    void Paint(HDC dc) const;

private:
    TBevelCut outer_ = TBevelCut::bvRaised;
    TBevelCut inner_ = TBevelCut::bvNone;
};

}  // namespace platform
