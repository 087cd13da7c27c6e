// The option store to and from the dialog's controls.

#include "options/frm_option.h"
#include "options/option_bindings.h"
#include "options/option_values.h"

#include <QScopeGuard>

void frmOption::putBinding(const OptionBinding& binding, OptionRecord& record)
{
    putOption(controls_.widget(binding.control), binding.field(record));
}

void frmOption::GetOptionInfo()
{
    for (const OptionBinding& binding : optionBindings())
        takeOption(controls_.widget(binding.control), binding.field(options_));
}

void frmOption::SetOptionInfo(OptionRecord record)
{
    const auto storeFollows = qScopeGuard([this] { GetOptionInfo(); });
    for (const OptionBinding& binding : optionBindings()) {
        putBinding(binding, record);
        switch (binding.then) {
        case AfterPut::Nothing:
            break;
        case AfterPut::ReapplyBacklight:
            // The backlight reads the store.
            GetOptionInfo();
            emit backlightOptionsPut();
            break;
        case AfterPut::PaintPreviewDigit:
            paintPreviewDigit();
            break;
        case AfterPut::LoadPlugin: {
            // The stored plug-in loads silently: a rejected file says nothing at start.
            QString path = controls_.txtSeiriPlgDir->text();
            SetPlgin(path);
            break;
        }
        }
    }
}
