#pragma once
// The program's general notice: a modal dialog captioned "Attention" with up to three lines of
// text and an OK button. The third line is an address: underlined, opened by the system's handler
// when clicked.
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <utility>

namespace vardle {

class TQelCardsButton;

// Left margin of the first line, which also pads the widest text in the dialog width.
constexpr int AttentionLeftMargin = 20;

// Width of the dialog for the widest of its texts: widest + left margin, then 50 more when that is
// at least 350, otherwise 400.
int AttentionDialogWidth(int widestTextWidth, int leftMargin = AttentionLeftMargin);

// Bold 20-pixel "Comic Sans MS", the face of every line.
QFont AttentionFont();

class AttentionLinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class AttentionDialog : public QDialog {
    Q_OBJECT
public:
    AttentionDialog(QWidget* parent, const QString& text1, const QString& text2, const QString& text3);

    // The shown lines in order (empty texts leave no line).
    QList<QLabel*> Lines() const { return lines_; }
    QLabel* LinkLine() const { return link_; }  // nullptr without a third text
    TQelCardsButton* OkButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OpenLink();

    QList<QLabel*> lines_;
    QLabel* link_ = nullptr;
    QString address_;
    TQelCardsButton* ok_ = nullptr;
};

// A message of any number of lines as the notice's two plain lines: the notice lays out one label a
// line and its third line is a link, so the first line stays and the others make the second. Line
// ends may be "\n", "\r\n" or "\n\r".
std::pair<QString, QString> AttentionLines(const QString& text);

// Shows the notice modally and returns when OK or Escape closes it.
void ShowAttention(QWidget* parent, const QString& text1, const QString& text2 = QString(),
                   const QString& text3 = QString());

}  // namespace vardle
