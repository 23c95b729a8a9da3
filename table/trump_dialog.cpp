#include "table/trump_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/window_services.h"
#include "records/settings.h"
#include "render/cards_button.h"
#include "render/table_painter.h"

namespace vardle {
namespace {
constexpr int SelectTrumpRow = 438;
constexpr int ChoiceTrumpRow = 439;
const char* const SuitSymbols[5] = {"", "\u2665", "\u2666", "\u2663", "\u2660"};
}  // namespace

TFMast::TFMast(QWidget* parent) : QDialog(parent) {
    setObjectName("Qel_FMast");
    setWindowTitle(UiText(ChoiceTrumpRow));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* column = new QVBoxLayout(this);
    auto* label = new QLabel(UiText(SelectTrumpRow), this);
    QFont font(LanguageFace(QStringLiteral("Comic Sans MS"), CurrentSettings().Language));
    font.setPixelSize(20);
    font.setBold(true);
    label->setFont(font);
    column->addWidget(label);
    auto* row = new QHBoxLayout;
    for (int u = 1; u <= 4; ++u) {
        auto* button = new TQelCardsButton(QString::fromUtf8(SuitSymbols[u]), this);
        button->setObjectName(QStringLiteral("Suit%1").arg(u));
        button->SetColorSB(u <= 2 ? DRed : DBlue);
        button->SetHeightSB(D45);
        button->setFixedWidth(60);
        QFont suitFont = button->font();
        suitFont.setPixelSize(30);
        button->setFont(suitFont);
        button->SetFontColor(Qt::white);
        connect(button, &QPushButton::clicked, this, [this, u] {
            chosen_ = SuitByIndex[u];
            accept();
        });
        buttons_[u] = button;
        row->addWidget(button);
    }
    column->addLayout(row);
}

void TFMast::Abort() {
    aborting_ = true;
    chosen_ = 0;
    reject();
}

void TFMast::closeEvent(QCloseEvent* event) {
    if (!aborting_ && chosen_ == 0) event->ignore();
}

void TFMast::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;  // only a suit closes it
    QDialog::keyPressEvent(event);
}

Byte ChooseTrumpSuit(QWidget* parent) {
    TFMast dialog(parent);
    Services().RunModal(dialog);
    return dialog.Chosen();
}

}  // namespace vardle
