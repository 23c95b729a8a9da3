#include "table/trump_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "platform/window_services.h"
#include "records/settings.h"
#include "render/table_painter.h"

namespace vardle {
namespace {
constexpr int SelectTrumpRow = 438;
constexpr int ChoiceTrumpRow = 439;
const char* const SuitSymbols[5] = {"", "\u2665", "\u2666", "\u2663", "\u2660"};
}  // namespace

TFMast::TFMast(QWidget* parent, double scale) : QDialog(parent) {
    setObjectName("Qel_FMast");
    setWindowTitle(UiText(ChoiceTrumpRow));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    scale = std::clamp(scale, 1.0, 3.0);
    const auto scaled = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(scaled(12), scaled(10), scaled(12), scaled(12));
    column->setSpacing(scaled(8));
    auto* label = new QLabel(UiText(SelectTrumpRow), this);
    QFont font(LanguageFace(QStringLiteral("Comic Sans MS"), CurrentSettings().Language));
    font.setPixelSize(scaled(20));
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    auto* row = new QHBoxLayout;
    row->setSpacing(scaled(8));
    for (int u = 1; u <= 4; ++u) {
        auto* button = new QPushButton(QString::fromUtf8(SuitSymbols[u]), this);
        button->setObjectName(QStringLiteral("Suit%1").arg(u));
        button->setFixedSize(scaled(60), scaled(52));
        button->setCursor(Qt::PointingHandCursor);
        QFont suitFont = button->font();
        suitFont.setPixelSize(scaled(34));
        button->setFont(suitFont);
        // The suits in their card colours on a card-like ground, so that each reads at a glance.
        const char* colour = u <= 2 ? "#c8102e" : "#111111";
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: #f7f4ec; border: %2px solid #8c8c8c;"
                                             " border-radius: %3px; padding: 0; }"
                                             "QPushButton:hover { background: #fffbe0; border-color: #d4a017; }"
                                             "QPushButton:pressed { background: #e6e1d3; }")
                                  .arg(QLatin1String(colour))
                                  .arg(std::max(1, scaled(1)))
                                  .arg(scaled(6)));
        connect(button, &QPushButton::clicked, this, [this, u] {
            chosen_ = SuitByIndex[u];
            accept();
        });
        buttons_[u] = button;
        row->addWidget(button);
    }
    column->addLayout(row);
    // At least as wide as the plain dialog was at this scale, wider when the prompt needs it.
    setMinimumWidth(scaled(280));
    adjustSize();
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

Byte ChooseTrumpSuit(QWidget* parent, double scale) {
    TFMast dialog(parent, scale);
    Services().RunModal(dialog);
    return dialog.Chosen();
}

}  // namespace vardle
