/*
 * Builds the low resolution warning with its check box and two buttons; the caller reads the box
 * through dontWarnAgain after the dialog ends.
 */
#include "app/low_resolution_dialog.h"

#include <QCheckBox>
#include <QStyle>
#include <QVBoxLayout>

namespace meron {

LowResolutionDialog::LowResolutionDialog(QWidget* parent)
    : MeronDialog(parent, 154, QStringLiteral("Mała Rozdziełczość")) {
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(
      QStringLiteral("Program MERON jest przeznaczony dla ekranu o rozdzielczości co najmniej "
                     "800 × 600 punktów. Przy mniejszej rozdzielczości niektóre okienka i "
                     "dialogi nie zmieszczą się na ekranie."),
      this);
  text->setWordWrap(true);
  text->setMinimumWidth(300);
  layout->addWidget(text);
  auto* check = new QCheckBox(QStringLiteral("&Nie ostrzegaj ponownie"), this);
  // The number 200 is the only link to dontWarnAgain, which looks the box up by it and by its
  // type, so both must match there.
  registerControl(200, check);
  layout->addWidget(check);
  layout->addLayout(makeButtonRow(
      {{kIdOk, QStringLiteral("&Uruchom")}, {kIdCancel, QStringLiteral("&Zakończ")}}));
}

bool LowResolutionDialog::dontWarnAgain() const { return control<QCheckBox>(200)->isChecked(); }

}  // namespace meron
