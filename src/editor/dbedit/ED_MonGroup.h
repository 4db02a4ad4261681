// "Troops": the troop page of the database window, with the battle preview
// where members are placed by mouse and the troop's battle event pages.
#pragma once

#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <functional>
#include <optional>
#include <vector>

#include "editor/dbedit/BattleMessageWindow.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/MarkListBox.h"
#include "editor/dbedit/TroopRules.h"

namespace tessaly {

class TScriptListBox;

// The 320 × 240 battle preview. It asks its page for everything it draws.
class TTroopPreview : public QWidget {
 public:
  struct Member {
    QImage image;
    QPoint topLeft;
    int opacity = 255;
  };
  explicit TTroopPreview(QWidget* parent);

  std::function<std::vector<Member>()> members;
  std::function<QImage()> background;
  std::function<int()> selected;  // -1 for none
  std::function<void(QMouseEvent*, bool press)> mouse;
  std::function<void()> deletePressed;
  std::function<void(QMouseEvent*)> released;
  std::function<void(QImage&)> overlay;  // drawn over everything else

  // The member drawn topmost at the point, or -1.
  int MemberAt(QPoint point) const;
  // The picture the preview shows: background, members, the selection frame
  // and the overlay.
  QImage Render() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

class TFormEDMonGroup : public TFormDataListPage {
 public:
  TFormEDMonGroup(TDataBaseContext& context, int tab, QWidget* owner);

  TLcfMonGroupItem* Troop() const { return static_cast<TLcfMonGroupItem*>(CurrentRecord()); }
  int SelectedMember() const { return selected_; }
  int CurrentPage() const { return page_; }
  void UpdateView() override;

  void AddClick();
  void DeleteClick();
  void ClearClick();
  void ArrangeClick();
  void GenerateNameClick();
  void SelectMember(int index);
  void NewPageClick();
  void DeletePageClick();
  void CopyPageClick();
  void PastePageClick();
  void SelectPage(int index);
  void ConditionClick();
  void BattleTestClick();
  // Double-click on a terrain: it becomes the preview terrain, its battle
  // background the preview backdrop.
  void PreviewTerrain(int line);
  void ChangeBackgroundClick();
  // "Appear Randomly" of the list's popup menu.
  void AppearRandomlyClick();

 protected:
  void LoadControls() override;
  // "%.4d:%s", with "(R)" after the name of a troop that appears at random.
  QString ListLine(int index) const override;

 private:
  void BuildLayout();
  QWidget* BuildMemberArea(QWidget* body);
  QWidget* BuildPageArea(QWidget* body);
  void LoadMemberImages();
  QImage EnemyImage(int32_t enemyId) const;
  MemberSize SizeOf(int index) const;
  bool Flies(int index) const;
  PreviewPoint ShownPosition(int index) const;
  std::vector<TTroopPreview::Member> PreviewMembers() const;
  bool AllAtAutomatic() const;
  void ArrangeMembers();
  void PreviewMouse(QMouseEvent* event, bool press);
  void PreviewReleased(QMouseEvent* event);
  void ShowPages();
  void ShowPage();
  void UpdateButtons();
  TLcfBattleEventPageItem* Page() const;

  std::vector<QImage> images_;
  std::optional<ByteString> backdropName_;  // the backdrop loaded into backdrop_
  QImage backdrop_;
  TBattleMessageWindow messageWindow_;
  QAction* menuAppearRandomly_ = nullptr;
  QImage PreviewBackground();
  QPushButton* buttonBackground_ = nullptr;
  int selected_ = -1;
  int page_ = 0;
  bool dragging_ = false;
  PreviewPoint dragMemberStart_;
  PreviewPoint dragPress_;

  TTroopPreview* preview_ = nullptr;
  QListWidget* monsterList_ = nullptr;
  QPushButton* buttonAdd_ = nullptr;
  QPushButton* buttonDelete_ = nullptr;
  QPushButton* buttonClear_ = nullptr;
  QPushButton* buttonArrange_ = nullptr;
  QRadioButton* manual_ = nullptr;
  QRadioButton* automatic_ = nullptr;
  TMarkListBox* terrains_ = nullptr;
  QTabBar* pageTabs_ = nullptr;
  QPushButton* buttonNewPage_ = nullptr;
  QPushButton* buttonDeletePage_ = nullptr;
  QPushButton* buttonCopyPage_ = nullptr;
  QPushButton* buttonPastePage_ = nullptr;
  QPushButton* dashBox_ = nullptr;
  TScriptListBox* scriptList_ = nullptr;
};

TFormDataBaseBase* CreateMonGroupPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
