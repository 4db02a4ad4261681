// The file dialogs of the Resource Manager: "Import" (with a picture preview
// pane for images) and "Export". They open in a given folder, centre over
// their owner and cannot be resized.
#pragma once

#include <QFileDialog>
#include <QLabel>
#include <filesystem>
#include <functional>

namespace tessaly {

class ImageBitmap;

// A filter in the "Description|*.a;*.b|Other|*.c|" form as a Qt name filter
// list ("Description (*.a *.b)", "Other (*.c)").
QStringList QtNameFilters(std::string_view pairs);

// The preview pane's caption: "Image (w x h)" for a picture that loads,
// "Image" for a file that is not one.
QString PicturePaneCaption(const QString& file, QImage* picture = nullptr);

// An open dialog with the "Image" pane at its right.
class TOpenPictureDialogEx : public QFileDialog {
  Q_OBJECT

 public:
  explicit TOpenPictureDialogEx(QWidget* owner);
  void ShowPicture(const QString& file);

 private:
  QLabel* caption_;
  QLabel* picture_;
};

// How the Resource Manager asks for files; tests replace them.
struct MaterialFileDialogs {
  struct Request {
    std::string_view filter;       // "Description|*.a|" pairs
    QString defaultSuffix;         // without the dot; may be empty
    std::filesystem::path folder;  // where the dialog opens
    QString proposedName;          // save dialogs only
    bool pictures = false;         // open dialogs: the picture preview pane
  };
  // The chosen file, or an empty path when the user cancels.
  std::function<std::filesystem::path(QWidget*, const Request&)> open;
  std::function<std::filesystem::path(QWidget*, const Request&)> save;
  // The transparent colour question; true after OK with the image remapped.
  std::function<bool(QWidget*, ImageBitmap&)> pickTransparent;

  static MaterialFileDialogs Standard();
};

}  // namespace tessaly
