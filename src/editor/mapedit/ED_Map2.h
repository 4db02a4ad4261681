// Encounters: the troop picker "Encounters" (TFormEDMapEncount) and the
// encounter list box with its row commands, shared by the map properties and
// the area dialogs.
#pragma once

#include <QListWidget>
#include <QSpinBox>
#include <QStringList>

#include "core/maps/LD_MapTree.h"
#include "editor/app/FormLcfBase.h"

namespace tessaly {

class IClipboard;
class IPrompter;

// "Encounters": every troop by name; OK returns the chosen troop's ID.
class TFormEDMapEncount : public TFormLcfBase {
  Q_OBJECT

 public:
  // `troopNames[i]` is troop i + 1.
  TFormEDMapEncount(QWidget* owner, const QStringList& troopNames, int32_t troopId);
  int32_t TroopId() const;

 private:
  QListWidget* list_;
};

// The encounter list of a map or area with "&Edit...", "Cu&t", "&Copy",
// "&Paste" and "&Delete"; it edits the catalog it is given.
class TEncounterBox : public QWidget {
  Q_OBJECT

 public:
  TEncounterBox(TLcfEncount& encounters, const QStringList& troopNames, IClipboard& clipboard,
                QWidget* parent = nullptr);
  void Refresh();
  void EditRow(int row);

 private:
  int CurrentRow() const;
  void Cut();
  void Copy();
  void Paste();
  void Delete();

  TLcfEncount& encounters_;
  QStringList troopNames_;
  IClipboard& clipboard_;
  QListWidget* list_;
};

}  // namespace tessaly
