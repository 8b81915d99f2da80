// The main window: hidden status window that receives the hook library's messages.
#pragma once

#include "platform/Form.h"

class TMainMouseF : public platform::TForm {
public:
    TMainMouseF();
    ~TMainMouseF() override;

protected:
    void Dispatch(platform::TMessage& message) override;
};

extern TMainMouseF* MainMouseF;
