// Building blocks of the simpler database pages: groups of bound controls laid
// out as label and control rows, combo boxes filled from fixed captions, and
// the boxes that show and pick a sound or a material file of a record.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/database/LD_Sound.h"
#include "core/text/CodePage.h"
#include "editor/dbedit/EditorControls.h"
#include "editor/dbedit/PageBinding.h"

namespace tessaly {

// A group box holding the named bound controls, one row each: the label left of
// its control, a check box across both columns.
QGroupBox* BoundGroup(const TFieldBinder& binder, QWidget* parent, const QString& title,
                      std::initializer_list<const char*> names);

void FillComboLines(QComboBox* combo, std::initializer_list<const char*> captions);

// The text of a sound or material reference; "(OFF)" or "(None)" for nothing.
QString SoundText(const TLcfSound& sound, CodePage codePage);
QString MaterialText(const ByteString& name, CodePage codePage);

// A dash box over a sound of the current record. Its button opens the installed
// sound picker and stays disabled without one. `sound` gives the record's
// sound (null without a record); `changed` runs after a pick.
class TSoundBox : public TDashBox {
  Q_OBJECT

 public:
  TSoundBox(CodePage codePage, std::function<TLcfSound*()> sound, std::function<void()> changed,
            QWidget* parent);
  void Refresh();
  void Pick();

 private:
  CodePage codePage_;
  std::function<TLcfSound*()> sound_;
  std::function<void()> changed_;
};

// A dash box over a material file name of the current record, picked from
// `folder` through the installed material picker.
class TMaterialBox : public TDashBox {
  Q_OBJECT

 public:
  TMaterialBox(const char* folder, CodePage codePage, std::function<ByteString*()> name,
               std::function<void()> changed, QWidget* parent);
  void Refresh();
  void Pick();

 private:
  std::string folder_;
  CodePage codePage_;
  std::function<ByteString*()> name_;
  std::function<void()> changed_;
};

}  // namespace tessaly
