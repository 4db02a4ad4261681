/*
 * Pickers of one whole picture or file take every difference from a row of kRows, found by folder
 * name. The constructor hands the row's caption, folder, extension list and linesAbove to
 * TFormSelMaterial, and adds a fixed-size label preview unless the row's placement is kNone.
 * NameChanged then reloads the chosen picture and paints it into that label through
 * GraphicPreview. TFormSelSystem adds two radio choices for the plain system row only.
 */
#include "editor/materials/SelGraphic.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>

#include "editor/app/RuntimeData.h"
#include "editor/mapedit/SelPicture.h"
#include "editor/materials/MaterialFolders.h"

namespace tessaly {

namespace {

// TFormSelGraphic keeps a reference to its row, so a row must outlive its picker; these rows have
// static storage. The Movie row's empty size and kNone placement give its picker no preview.
const GraphicPickerRow kRows[] = {
    {"Picture", "Picture Graphic", {320, 240}, PreviewPlacement::kFitCentred, 6},
    {"Title", "Title Graphic", {320, 240}, PreviewPlacement::kTopLeft, 6},
    {"GameOver", "Game Over Graphic", {320, 240}, PreviewPlacement::kTopLeft, 6},
    {"Movie", "Movie File", {}, PreviewPlacement::kNone, 4},
    {"System", "Change System Graphic", {160, 128}, PreviewPlacement::kTopLeft, 6},
    {"System2", "System2 Graphics", {80, 112}, PreviewPlacement::kTopLeft, 6},
};

// Radio ids are the caption indexes, and object names append that index to the prefix, e.g.
// "RadioFont1" for the second font. The first button starts checked, so captions must not be
// empty.
QButtonGroup* AddChoice(QBoxLayout* layout, const QString& title, const QString& prefix,
                        const QStringList& captions) {
  auto* box = new QGroupBox(title);
  auto* boxLayout = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  for (int i = 0; i < captions.size(); ++i) {
    auto* radio = new QRadioButton(captions[i]);
    radio->setObjectName(prefix + QString::number(i));
    group->addButton(radio, i);
    boxLayout->addWidget(radio);
  }
  group->button(0)->setChecked(true);
  layout->addWidget(box);
  return group;
}

}  // namespace

// A linear search by exact folder name; an unknown name such as "Sound" gives null.
const GraphicPickerRow* GraphicPickerRowOf(std::string_view folder) {
  for (const GraphicPickerRow& row : kRows) {
    if (row.folder == folder) return &row;
  }
  return nullptr;
}

// The pane always has `size` and starts black, and a null picture leaves it that way. kTopLeft
// draws at 1:1 and clips, so a 640 × 480 picture in a 320 × 240 pane shows only its top-left
// quarter.
QImage GraphicPreview(const QImage& picture, QSize size, PreviewPlacement placement) {
  QImage pane(size, QImage::Format_RGB32);
  pane.fill(Qt::black);
  if (picture.isNull()) return pane;
  QPainter painter(&pane);
  if (placement == PreviewPlacement::kFitCentred) {
    painter.drawImage(FitInto(pane.rect(), picture.width(), picture.height()), picture);
  } else {
    painter.drawImage(0, 0, picture);
  }
  return pane;
}

TFormSelGraphic::TFormSelGraphic(QWidget* owner, TRuntimeData& data, const GraphicPickerRow& row)
    : TFormSelMaterial(owner, data,
                       {QString::fromLatin1(row.caption),
                        std::string(row.folder),
                        row.folder == "Movie" ? ExtensionList(kMovieExtensionList) : kPictureExtensionList,
                        {},
                        row.linesAbove}),
      row_(row) {
  setObjectName(QStringLiteral("FormSelGraphic"));
  if (row.placement != PreviewPlacement::kNone) {
    preview_ = new QLabel;
    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->setFixedSize(row.previewSize);
    SideLayout()->addWidget(preview_);
  }
  // TFormSelSystem adds its choices after this stretch, so they sit at the bottom of the side
  // column.
  SideLayout()->addStretch(1);
}

void TFormSelGraphic::NameChanged() {
  if (!preview_) return;
  const QImage picture = LoadMaterialImage(Data(), Name(), row_.folder);
  preview_->setPixmap(QPixmap::fromImage(GraphicPreview(picture, row_.previewSize, row_.placement)));
}

TFormSelSystem::TFormSelSystem(QWidget* owner, TRuntimeData& data, bool system2)
    : TFormSelGraphic(owner, data, *GraphicPickerRowOf(system2 ? "System2" : "System")) {
  setObjectName(QStringLiteral("FormSelSystem"));
  // In System2 mode both groups stay null, so WindowBackground and Font read 0 and SetOptions does
  // nothing.
  if (system2) return;
  backgrounds_ =
      AddChoice(SideLayout(), QStringLiteral("Window Background"), QStringLiteral("RadioBackground"),
                {QStringLiteral("Stretch to Fit"), QStringLiteral("Tiled Pattern")});
  fonts_ = AddChoice(SideLayout(), QStringLiteral("Font"), QStringLiteral("RadioFont"),
                     {QStringLiteral("Brisk  [ABCabc123]"), QStringLiteral("BriskG [ABCabc123]")});
}

void TFormSelSystem::SetOptions(int windowBackground, int font) {
  if (!backgrounds_) return;
  // Out-of-range values land on the nearest button: 5 checks "Tiled Pattern" and -1 checks
  // "Stretch to Fit".
  backgrounds_->button(std::clamp(windowBackground, 0, 1))->setChecked(true);
  fonts_->button(std::clamp(font, 0, 1))->setChecked(true);
}

}  // namespace tessaly
