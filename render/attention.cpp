#include "render/attention.h"

#include "render/table_painter.h"

#include "render/cards_button.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QUrl>
#include <algorithm>

namespace vardle {
namespace {

constexpr int kTopMargin = 14;
constexpr int kLineGap = 6;
constexpr int kButtonGap = 14;
constexpr int kBottomMargin = 8;

}  // namespace

int AttentionDialogWidth(int widestTextWidth, int leftMargin) {
    const int width = widestTextWidth + leftMargin;
    return width >= 350 ? width + 50 : 400;
}

QFont AttentionFont() {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(20);
    font.setBold(true);
    return font;
}

void AttentionLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

AttentionDialog::AttentionDialog(QWidget* parent, const QString& text1, const QString& text2,
                                 const QString& text3)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Attention"));
    setModal(true);
    // The notice's texts come in any language; their face must hold every letter of them.
    QFont font = AttentionFont();
    font.setFamily(TextFace(font.family(), text1 + text2 + text3));
    const QFontMetrics metrics(font);

    int y = kTopMargin;
    int widest = 0;
    const QString texts[] = {text1, text2, text3};
    for (int i = 0; i < 3; ++i) {
        if (texts[i].isEmpty()) continue;
        QLabel* line = i == 2 ? new AttentionLinkLabel(texts[i], this) : new QLabel(texts[i], this);
        QFont lineFont = font;
        if (i == 2) {
            lineFont.setUnderline(true);
            line->setCursor(Qt::PointingHandCursor);
            link_ = line;
            address_ = texts[i];
            connect(static_cast<AttentionLinkLabel*>(line), &AttentionLinkLabel::clicked, this,
                    &AttentionDialog::OpenLink);
        }
        line->setFont(lineFont);
        line->setTextFormat(Qt::PlainText);
        const int textWidth = metrics.horizontalAdvance(texts[i]);
        widest = std::max(widest, textWidth);
        line->setGeometry(AttentionLeftMargin, y, textWidth + 4, metrics.height());
        y += metrics.height() + kLineGap;
        lines_.append(line);
    }

    const int width = AttentionDialogWidth(widest);
    ok_ = new TQelCardsButton(QStringLiteral("OK"), this);
    ok_->SetColorMouse(QColor(255, 255, 0));
    ok_->SetLightFont(true);
    ok_->SetGrayDis(true);
    ok_->SetHeightSB(D30);
    ok_->SetFontColor(Qt::white);
    ok_->setDefault(true);
    ok_->setGeometry(5, y + kButtonGap - kLineGap, width - 10, HeightOf(D30));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(width, ok_->geometry().bottom() + 1 + kBottomMargin);
}

void AttentionDialog::showEvent(QShowEvent* event) {
    ApplyNewButtons(this);
    QDialog::showEvent(event);
    ok_->setFocus();
}

void AttentionDialog::OpenLink() { QDesktopServices::openUrl(QUrl::fromUserInput(address_)); }

std::pair<QString, QString> AttentionLines(const QString& text) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) line.remove(u'\r');
    const QString first = lines.takeFirst();
    lines.removeAll(QString());
    return {first, lines.join(u' ')};
}

void ShowAttention(QWidget* parent, const QString& text1, const QString& text2, const QString& text3) {
    AttentionDialog dialog(parent, text1, text2, text3);
    dialog.exec();
}

}  // namespace vardle
