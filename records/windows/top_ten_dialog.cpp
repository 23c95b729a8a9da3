#include "records/windows/top_ten_dialog.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "records/windows/club_widgets.h"
#include "records/settings.h"
#include "render/cards_button.h"

namespace vardle {
namespace {

constexpr int RowTopTen = 3;
constexpr int RowScore = 19;
constexpr int RowLocalHeading = 1063;
constexpr int RowLanHeading = 1064;

const QColor PodiumColour(255, 0, 0);
const QColor PlaceColour(0, 0, 128);

// The members' lines keep their columns only in a font of fixed width.
QFont ColumnFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    return font;
}

}  // namespace

TFormTopTen::TFormTopTen(QWidget* parent, const QString& path) : QDialog(parent) {
    Build(path.isEmpty() ? ClubFileInUse() : path, path.isEmpty() && CurrentSettings().NetworkMode);
}

TFormTopTen::TFormTopTen(QWidget* parent, const QString& path, bool lanClub) : QDialog(parent) { Build(path, lanClub); }

void TFormTopTen::Build(const QString& path, bool lanClub) {
    setModal(true);
    ApplyAuxDesign(this);
    const ClubRead read = ReadClubFile(path);
    sound_ = read.outcome == ClubRead::Outcome::Sound;
    const ClubLines lines = sound_ ? read.lines : InitialClubLines();

    const QString title = UiText(RowTopTen);
    setWindowTitle(title);
    heading_ = new ClubHeading(this);
    heading_->SetTitle(title);

    russianHeading_ = AuxLabel(this, UiText(lanClub ? RowLanHeading : RowLocalHeading).trimmed(), PlaceColour, 14, true);
    russianHeading_->setAlignment(Qt::AlignCenter);
    russianHeading_->setVisible(!russianHeading_->text().isEmpty());

    auto* table = new QGridLayout;
    table->setHorizontalSpacing(14);
    table->setVerticalSpacing(3);
    topTenCaption_ = AuxLabel(this, title, AuxTextColour(), 15, true);
    scoreCaption_ = AuxLabel(this, UiText(RowScore), AuxTextColour(), 15, true);
    scoreCaption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->addWidget(topTenCaption_, 0, 0, 1, 2);
    table->addWidget(scoreCaption_, 0, 2);
    for (int place = 1; place <= ClubTopTenCount; ++place) {
        const QByteArray& line = lines[ClubMemberCount + place - 1];
        const QColor colour = place <= 3 ? PodiumColour : PlaceColour;
        QLabel* number = AuxLabel(this, QString::number(place) + u'.', colour, 15, true);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel* name = AuxLabel(this, TopTenNameOf(line).trimmed(), colour, 15, true);
        name->setMinimumWidth(170);
        QLabel* score = AuxLabel(this, QString::fromLatin1(line.mid(20, 6)).trimmed(), colour, 15, true);
        score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->addWidget(number, place, 0);
        table->addWidget(name, place, 1);
        table->addWidget(score, place, 2);
        places_.append(number);
        names_.append(name);
        scores_.append(score);
    }

    auto* pictures = new QVBoxLayout;
    animation_ = new ClubAnimation(ClubAnimation::Kind::TopTen, this);
    auto* emblem = new QLabel(this);
    emblem->setPixmap(ClubEmblemPicture(lanClub ? ClubGameKind::Lan : ClubGameKind::Local, 64));
    pictures->addWidget(animation_, 0, Qt::AlignHCenter);
    pictures->addSpacing(10);
    pictures->addWidget(emblem, 0, Qt::AlignHCenter);
    pictures->addStretch();

    auto* body = new QHBoxLayout;
    body->setContentsMargins(16, 8, 16, 4);
    body->setSpacing(24);
    body->addLayout(table);
    body->addLayout(pictures);

    // The members, as the main menu's club table shows them.
    const int mode = CurrentSettings().ClubTableMode == 2 ? 2 : 1;
    membersHeading_ = AuxLabel(this, ClubTableHeadingText(), PlaceColour, 13, true);
    membersHeading_->setFont([&] {
        QFont font = ColumnFont();
        font.setBold(true);
        return font;
    }());
    membersHeading_->setText(ClubTableHeadingText(membersHeading_->fontMetrics()));
    auto* members = new QVBoxLayout;
    members->setContentsMargins(16, 6, 16, 4);
    members->setSpacing(1);
    members->addWidget(membersHeading_);
    for (int slot = SlotMemberFirst; slot <= SlotMemberLast; ++slot) {
        QLabel* member = AuxLabel(this, ClubTableButtonText(lines[slot - 1], mode), AuxTextColour(), 13, false);
        member->setFont(ColumnFont());
        members->addWidget(member);
        members_.append(member);
    }

    QHBoxLayout* buttons = OkButtonRow(this, ok_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(heading_);
    layout->addWidget(russianHeading_);
    layout->addLayout(body);
    layout->addLayout(members);
    layout->addLayout(buttons);
}

void TFormTopTen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ApplyNewButtons(this);
    ok_->setFocus();
}

}  // namespace vardle
