/*
 * Installs the switch and variable pickers into PickerServices through one template, which wraps a
 * picker dialog class in a callback. The prompter is captured by reference, so it must outlive the
 * services. The code page is requested afresh on each run.
 */
#include "editor/dbedit/DataBasePickers.h"

#include "editor/app/HelperUtils.h"
#include "editor/dbedit/SelSwitch.h"
#include "editor/dbedit/SelVariable.h"

namespace tessaly {

namespace {

// The returned callback shows the picker modally and returns whether it was accepted. The ID
// changes only on acceptance with a positive ID. namesChanged is written whether the dialog was
// accepted or cancelled.
template <class Picker>
auto PickerRun(IPrompter& prompter, std::function<CodePage()> codePage) {
  return [&prompter, codePage](QWidget* owner, TLcfDataBase& database, int32_t& id, bool& namesChanged) {
    Picker picker(database, codePage(), prompter, owner);
    picker.SetCurrentId(id);
    CenterOverOwner(&picker);
    bool chosen = picker.exec() == QDialog::Accepted;
    if (chosen && picker.CurrentId() > 0) id = picker.CurrentId();
    namesChanged = picker.NamesChanged();
    return chosen;
  };
}

}  // namespace

void InstallDatabasePickers(PickerServices& services, IPrompter& prompter,
                            std::function<CodePage()> codePage) {
  services.pickSwitch = PickerRun<TFormSelSwitch>(prompter, codePage);
  services.pickVariable = PickerRun<TFormSelVariable>(prompter, codePage);
}

}  // namespace tessaly
