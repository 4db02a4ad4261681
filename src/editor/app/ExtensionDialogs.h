// The dialogs the plug-in shows through the editor: "Engine Upgrade
// Available!", "What's new?" and "Expert Settings".
#pragma once

#include <QString>

#include "editor/app/FormLcfBase.h"

class QCheckBox;

namespace tessaly {

// Accepted for "&Yes", rejected for "&No".
class TFormUpgradeEngine : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormUpgradeEngine(QWidget* owner, const QString& installed, const QString& available,
                     const QString& notes);
  bool DontAskAgain() const;

 private:
  QCheckBox* dontAsk_;
};

class TFormWhatsNew : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormWhatsNew(QWidget* owner, const QString& from, const QString& to, const QString& notes);
};

// done(1) to continue, done(2) rather not.
class TFormExpertSettings : public TFormLcfBase {
  Q_OBJECT

 public:
  static constexpr int kContinue = 1;
  static constexpr int kRatherNot = 2;
  explicit TFormExpertSettings(QWidget* owner);
  bool DontAskAgain() const;

 private:
  QCheckBox* dontAsk_;
};

}  // namespace tessaly
