// What every material picker shares: the list of a material folder with its
// selection fallbacks and scrolling, the conversion between the names that
// project files store and the names that lists show, the sheet preview with
// its selection frame, and the base window that puts these together.
#pragma once

#include <QImage>
#include <QListWidget>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>

#include "core/graphics/ImageBitmap.h"
#include "core/project/MaterialLookup.h"
#include "editor/app/FormLcfBase.h"

class QBoxLayout;
class QPushButton;

namespace tessaly {

class TRuntimeData;

// The row a picker opens on: the line equal to `name`, else the line equal to
// `name` with the RTP mark, else the first line (-1 for an empty list).
int PickerRowFor(const QStringList& lines, const QString& name);
// The list text without the RTP mark.
QString PickerNameOf(const QString& line);

// A material name as a project file stores it (bytes in the project's code
// page) and as lists and file names show it.
QString MaterialNameText(TRuntimeData& data, const std::string& bytes);
std::string MaterialNameBytes(TRuntimeData& data, const QString& text);

// What sheet previews show through a sheet's transparent colour.
inline const QColor kSheetBackdrop{128, 128, 128};

// An RGB image of a decoded picture, indexed colours through the palette; with
// `transparent`, pixels of palette index 0 (a sheet's transparent colour) are
// fully transparent.
QImage ImageOfBitmap(const ImageBitmap& bitmap, bool transparent = false);
// The picture of material `name` in `folder`, or a null image when it is missing
// or cannot be read (pickers show nothing then).
QImage LoadMaterialImage(TRuntimeData& data, const QString& name, std::string_view folder,
                         bool transparent = false);

// The frame around a selected cell: black on its edge, black 3 pixels inside,
// white 2 pixels inside and the highlight (white) 1 pixel inside.
void DrawSelectionFrame(QImage& image, const QRect& cell);

// A fixed-size picture divided into cells of one size; a click selects the
// cell under the pointer, a double click also asks for OK.
class TSheetPreview : public QWidget {
  Q_OBJECT

 public:
  TSheetPreview(const QString& objectName, QSize size, QSize cell, QWidget* parent = nullptr);
  // The picture without the frame; `cells` how many cells may be selected.
  void SetPicture(const QImage& picture, int cells);
  int Selected() const { return selected_; }
  void SetSelected(int cell);
  int CellAt(QPoint point) const;
  QRect CellRect(int cell) const;
  // What is drawn, frame included (for tests and painting).
  QImage Rendered() const;

 signals:
  void CellClicked(int cell);
  void CellDoubleClicked(int cell);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QSize cell_;
  QImage picture_;
  int cells_ = 0;
  int selected_ = 0;
};

// A picker window: the list of one material folder on the left, the picker's
// own controls on the right, "&OK" and "Cancel" below.
class TFormSelMaterial : public TFormLcfBase {
  Q_OBJECT

 public:
  struct Setup {
    QString caption;
    std::string folder;
    ExtensionList extensions;
    QStringList frontLines;  // put in front of the folder's names
    int linesAbove = 6;      // the opening line stands this many lines below the top
  };
  TFormSelMaterial(QWidget* owner, TRuntimeData& data, Setup setup);

  // Selects the line of `name` as the picker does when it opens.
  void SelectName(const QString& name);
  // The working name (the list line without the RTP mark; empty without selection).
  QString Name() const;
  QListWidget* List() const { return list_; }

 protected:
  // Called whenever the selected line changes.
  virtual void NameChanged() {}
  // A double click on a line; OK unless the picker plays it.
  virtual void LineActivated() { accept(); }
  // The area right of the list, and the row of buttons above OK.
  QBoxLayout* SideLayout() const { return side_; }
  QBoxLayout* MainLayout() const { return main_; }
  QPushButton* OkButton() const { return ok_; }
  TRuntimeData& Data() const { return data_; }
  const Setup& Config() const { return setup_; }

 private:
  TRuntimeData& data_;
  Setup setup_;
  QListWidget* list_;
  QBoxLayout* side_;
  QBoxLayout* main_;
  QPushButton* ok_;
};

}  // namespace tessaly
