#include "records/windows/count_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "records/windows/club_widgets.h"
#include "records/settings.h"
#include "render/cards_button.h"

namespace vardle {
namespace {

constexpr int RowPlayer = 79;
constexpr int RowInformation = 80;

QLabel* MakeLabel(QWidget* parent, const QString& text, bool bold) {
    return AuxLabel(parent, text, bold ? QColor(128, 0, 0) : AuxTextColour(), 15, bold);
}

QLabel* PictureLabel(QWidget* parent, const QPixmap& picture) {
    auto* label = new QLabel(parent);
    label->setPixmap(picture);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TFormCount::TFormCount(QWidget* parent, const TCount& count, const QString& playerName, ClubGameKind kind,
                       int accountState)
    : QDialog(parent), accountState_(accountState), kind_(kind) {
    setModal(true);
    ApplyAuxDesign(this);
    setWindowTitle(UiText(RowPlayer) + QStringLiteral(":  ") + playerName);
    heading_ = new ClubHeading(this);
    heading_->SetTitle(UiText(RowInformation));

    const std::pair<int, QString> pairs[] = {
        {84, count.Count_KonAll}, {85, count.Count_KonCur}, {82, count.Count_ScoBeg}, {81, count.Count_ScoCur},
        {83, count.Count_ScoAll}, {87, count.Count_ReiBeg}, {88, count.Count_ReiCur},
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(6);
    int row = 0;
    for (const auto& [languageRow, value] : pairs) {
        QLabel* caption = MakeLabel(this, UiText(languageRow), false);
        QLabel* shown = MakeLabel(this, value.trimmed(), true);
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        shown->setMinimumWidth(70);
        grid->addWidget(caption, row, 0);
        grid->addWidget(shown, row, 1);
        captions_.append(caption);
        values_.append(shown);
        ++row;
    }

    animation_ = new ClubAnimation(ClubAnimation::Kind::GeneralScore, this);
    lamp_ = PictureLabel(this, AccountLampPicture(accountState, 22));
    emblem_ = PictureLabel(this, ClubEmblemPicture(kind, 64));
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(animation_, 0, Qt::AlignHCenter);
    pictures->addSpacing(6);
    pictures->addWidget(lamp_, 0, Qt::AlignHCenter);
    pictures->addSpacing(6);
    pictures->addWidget(emblem_, 0, Qt::AlignHCenter);
    pictures->addStretch();

    auto* body = new QHBoxLayout;
    body->setContentsMargins(16, 12, 16, 6);
    body->setSpacing(22);
    body->addLayout(grid);
    body->addLayout(pictures);

    QHBoxLayout* buttons = OkButtonRow(this, ok_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(heading_);
    layout->addLayout(body);
    layout->addLayout(buttons);
}

void TFormCount::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ApplyNewButtons(this);
    ok_->setFocus();
}

}  // namespace vardle
