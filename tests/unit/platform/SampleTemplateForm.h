// The platform tests' sample form, built from its template with every kind of control.
#pragma once

#include <memory>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Menus.h"
#include "platform/SampleDialog.h"

namespace platform {

// A form built from the sample template, its controls bound by ID.
class SampleTemplateForm : public TForm {
public:
    explicit SampleTemplateForm(int templateId = IDD_SAMPLE) {
        CreateFromTemplate(templateId, "TSampleTemplateForm");
        Label = std::make_unique<TLabel>(*this, IDC_SAMPLE_LABEL);
        Check = std::make_unique<TCheckBox>(*this, IDC_SAMPLE_CHECK);
        Ok = std::make_unique<TButton>(*this, IDC_SAMPLE_OK);
        Cancel = std::make_unique<TButton>(*this, IDC_SAMPLE_CANCEL);
        Panel = std::make_unique<TPanel>(*this, IDC_SAMPLE_PANEL);
        Menu = std::make_unique<TMainMenu>(*this);
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOk);
        Cancel->SetCancel(true);
        Cancel->SetModalResult(mrCancel);
        Panel->SetBevelOuter(TBevelCut::bvNone);
        Panel->SetBevelInner(TBevelCut::bvLowered);
    }
    // Pixels of a rectangle given in the template's dialog units.
    RECT Pixels(int left, int top, int width, int height) const {
        RECT rect{left, top, left + width, top + height};
        ::MapDialogRect(Handle(), &rect);
        return rect;
    }
    std::unique_ptr<TLabel> Label;
    std::unique_ptr<TCheckBox> Check;
    std::unique_ptr<TButton> Ok;
    std::unique_ptr<TButton> Cancel;
    std::unique_ptr<TPanel> Panel;
    std::unique_ptr<TMainMenu> Menu;
};

}  // namespace platform
