#pragma once
// Places child widgets at positions given in twips of a window's design
// size and scales them with the window, as the program's windows were
// drawn (at the design size, the pixels of TwipsX() and TwipsY(), which
// follow the application font).
#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QPushButton;

namespace vm {

class TwipsLayout : public QLayout {
 public:
  // `designTwips` is the size of the area the positions refer to.
  TwipsLayout(QWidget* parent, QSize designTwips);
  ~TwipsLayout() override;

  // Puts `widget` at `twips` (left, top, width, height) of the design.
  void Place(QWidget* widget, QRect twips);
  // The design rectangle of a placed widget.
  QRect PlaceOf(const QWidget* widget) const;
  void SetDesignTwips(QSize designTwips);

  void addItem(QLayoutItem* item) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& given) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;

 private:
  struct Entry {
    QLayoutItem* item;
    QRect twips;
  };
  QList<Entry> entries_;
  QSize design_;
};

// A push button named `name`, placed at `twips`; Enter does not press it
// unless it has the focus.
QPushButton* AddTwipsButton(QWidget* parent, TwipsLayout* layout, const char* name,
                            const QString& text, QRect twips);

}  // namespace vm
