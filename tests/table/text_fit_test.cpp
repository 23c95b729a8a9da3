// Every caption the menu and the table put on a button, and every text of the deal panel, in all
// ten languages at every window size: drawn whole inside the button's rounded ends and inside the
// panel, lines clear of each other.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <ostream>

#include "extras/language.h"
#include "records/settings.h"
#include "render/cards_button_paint.h"
#include "render/main_menu_layout.h"
#include "render/table_painter.h"
#include "table/table_texts.h"

namespace vardle {
namespace {

struct WindowSize {
    const char* name;
    int mode;
    QSize fullScreen;
};
const WindowSize Sizes[] = {{"760x500", 1, {}},    {"990x650", 3, {}},         {"1290x850", 4, {}},
                            {"1520x1000", 5, {}},  {"full 1920x1080", 2, {1920, 1080}},
                            {"full 1366x768", 2, {1366, 768}}};

// Rows of the menu's bottom row of buttons: options, Top Ten, exit, history, mode ("New player",
// row 0, has the wide button of its own).
constexpr int MenuRows[] = {2, 3, 4, 5, 6};
// Everything the rules may put on the action and pass buttons.
constexpr Text TableCaptions[] = {TextOK,          TextExitToMenu,       TextNextGame,       TextToBegin,
                                  TextPass,        TextChangeTrump,      TextSupplementBank, TextDriftOfCards,
                                  TextToCommunicateCards, TextCommunicateCards, TextIsReady, TextTakeFromPack,
                                  TextIVardle,     TextIAmuse,           TextPlayAll,        TextAmuseInDark,
                                  TextIHelp};

void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.name; }

CardArt ArtAt(const WindowSize& size) {
    CardArt art;
    ArtSelection selection;
    selection.WindowSizeMode = size.mode;
    art.ApplyWindowSize(selection, size.fullScreen);
    return art;
}

QImage PaintButton(QSize size, const ButtonLook& look, bool pressed) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(0, 100, 0));
    QPainter p(&image);
    ButtonItemState state;
    state.selected = pressed;
    PaintButtonFace(p, size, look, state);
    return image;
}

// The pixels the caption changed; empty when it drew nothing.
QRect CaptionInk(QSize size, ButtonLook look, bool pressed) {
    const QImage with = PaintButton(size, look, pressed);
    look.caption.clear();
    const QImage without = PaintButton(size, look, pressed);
    QRect ink;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    return ink;
}

// Inside the rounded ends: between the two caps, above the bottom edge row.
QRect InnerArea(QSize size) {
    const int cap = CapWidth(size.height());
    return QRect(QPoint(cap, 0), QPoint(size.width() - cap - 2, size.height() - 2));
}

class TextFit : public ::testing::TestWithParam<WindowSize> {
protected:
    void TearDown() override { CurrentSettings().Language = LangEnglish; }
};

TEST_P(TextFit, EveryButtonCaptionLiesInsideTheRoundedEnds) {
    const CardArt art = ArtAt(GetParam());
    const TableLayout table = LayoutTable(art, false);
    const MainMenuPlaces menu = PlaceMainMenu(art, false);
    const QSize tableButton = table.actionButton.size();
    const QSize menuButton = menu.topTen.size();
    ASSERT_EQ(table.passButton.size(), tableButton);
    for (int language = 0; language < LanguageCount; ++language) {
        CurrentSettings().Language = static_cast<Small>(language);
        FontRoles roles;
        roles.language = language;
        const TableFonts fonts = ApplyFonts(art, roles);
        struct Case {
            QString caption;
            QSize size;
            QFont font;
        };
        std::vector<Case> cases;
        for (int row : MenuRows) cases.push_back({DisplayText(LangText(row, language)), menuButton, fonts.menuButton});
        cases.push_back({DisplayText(LangText(0, language)), menu.newPlayer.size(), fonts.menuButton});
        for (Text text : TableCaptions)
            for (const QFont& font : {fonts.actionButton, fonts.passButton})
                cases.push_back({CaptionText(text), tableButton, font});
        for (const Case& c : cases) {
            if (c.caption.isEmpty()) continue;
            ButtonLook look;
            look.fontColour = Qt::white;
            look.font = c.font;
            look.caption = c.caption;
            for (bool pressed : {false, true}) {
                const QRect ink = CaptionInk(c.size, look, pressed);
                EXPECT_FALSE(ink.isEmpty()) << c.caption.toStdString();
                EXPECT_TRUE(InnerArea(c.size).contains(ink))
                    << "language " << language << " \"" << c.caption.toStdString() << "\" in " << c.size.width() << "x"
                    << c.size.height() << (pressed ? " pressed" : "") << ": ink " << ink.x() << "," << ink.y() << " "
                    << ink.width() << "x" << ink.height();
            }
        }
    }
}

TEST_P(TextFit, DealPanelLinesFitAcrossAndDoNotOverlap) {
    const CardArt art = ArtAt(GetParam());
    const QSize panel = LayoutTable(art, false).panel.size();
    GameState g;
    g.DeclarationsSettled = true;
    g.Trump = SuitByIndex[2];
    g.Bank = 16;
    g.BankReserve = 120;
    for (int language = 0; language < LanguageCount; ++language) {
        FontRoles roles;
        roles.language = language;
        const DealPanelPlan plan = PlanDealPanel(panel, art, roles, g, 12, language);
        ASSERT_EQ(plan.lines.size(), 5u) << language;
        std::vector<QRect> taken;
        if (!plan.mark.isEmpty()) taken.push_back(plan.mark);
        for (const PanelLine& line : plan.lines) {
            const QFontMetrics m(line.font);
            const std::string what = "language " + std::to_string(language) + " \"" + line.text.toStdString() + "\"";
            EXPECT_LE(m.horizontalAdvance(line.text), panel.width()) << what;
            EXPECT_LE(m.boundingRect(line.text).width(), panel.width()) << what;
            // A line is as tall as its text really is.
            EXPECT_GE(line.box.height(), m.height()) << what;
            EXPECT_LE(line.box.bottom(), panel.height() - 1) << what;
            for (const QRect& other : taken) EXPECT_FALSE(line.box.intersects(other)) << what;
            taken.push_back(line.box);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, TextFit, ::testing::ValuesIn(Sizes),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

}  // namespace
}  // namespace vardle
