#include "records/windows/radio_window.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/window_services.h"
#include "records/settings.h"
#include "records/windows/history_heading.h"
#include "records/windows/presentation.h"
#include "render/cards_button.h"
#include "render/country_flags.h"
#include "render/cursors.h"
#include "sound/radio_player.h"

namespace vardle {
namespace {

constexpr int CaptionRow = 1017;
constexpr int WindowWidth = 340;
const QString GraphicsLibrary = QStringLiteral("QelCGraph1");
const QColor HeadingYellow(255, 220, 40);

bool GraphicsPicture(const QString& name, QImage& image) { return HeldLibraryPicture(GraphicsLibrary, name, image); }

// The picture of a volume button: a minus or a plus, drawn by the program.
QPixmap SignGlyph(bool plus) {
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.fillRect(QRect(2, 6, 12, 4), QColor(60, 40, 0));
    if (plus) p.fillRect(QRect(6, 2, 4, 12), QColor(60, 40, 0));
    return glyph;
}

// A missing library picture is shown as a visible placeholder, never left out silently.
void DrawPlaceholder(QPainter& p, const QRect& rect) {
    p.save();
    p.setPen(QPen(QColor(200, 0, 0), 1, Qt::DashLine));
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    p.drawLine(rect.topLeft(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.topRight());
    p.restore();
}

// The lists' items as the program draws them: the flag, then the name 8 pixels after it, in rows of
// a fixed height.
class FlagItemDelegate : public QStyledItemDelegate {
public:
    FlagItemDelegate(int rowHeight, QObject* parent) : QStyledItemDelegate(parent), rowHeight_(rowHeight) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), std::max(rowHeight_, option.fontMetrics.height()));
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        const QIcon flag = index.data(Qt::DecorationRole).value<QIcon>();
        const QRect flagRect(QPoint(option.rect.left() + 2, option.rect.center().y() - CountryFlagSize.height() / 2),
                             CountryFlagSize);
        flag.paint(p, flagRect);
        p->setFont(option.font);
        p->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        p->drawText(option.rect.adjusted(flagRect.right() + 1 + 8 - option.rect.left(), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(Qt::DisplayRole).toString());
    }

private:
    int rowHeight_;
};

}  // namespace

RadioWindowShape RadioShapeFor(AuxDesign design) {
    if (design.purple) return {320, 0, 0};
    switch (design.gray) {
        case 1: return {279, 46, 48};
        case 3: return {325, 0, 95};
        default: return {295, 30, 64};
    }
}

TFormRadio::TFormRadio(TRadio& radio, RadioPlayer& player, bool fromServer, AuxDesign design, int language,
                       QWidget* parent)
    : QDialog(parent), radio_(radio), player_(player), fromServer_(fromServer), design_(design) {
    setObjectName(QStringLiteral("FormRadio"));
    setModal(true);
    // Without the window's background the decorated designs cannot be drawn.
    if (!GraphicsPicture(QStringLiteral("GFormRadio"), background_)) design_ = AuxDesign{0, 2};
    shape_ = RadioShapeFor(design_);
    setFixedSize(WindowWidth, shape_.height);
    setWindowTitle(UiText(CaptionRow));
    LoadPictures();
    BuildControls(language);
    PlaceControls();
    FillCountries();
    countries_->setCurrentIndex(radio_.KakStations);
    FillStationList(radio_.KakStations + 1);
    ok_->setFocus();
}

QRect TFormRadio::Shifted(int x, int y, int w, int h) const {
    const int shift = y >= 100 ? shape_.shift : 0;
    return QRect(x, y - shift, w, h);
}

QRect TFormRadio::PlayButtonRect() const { return Shifted(5, 105, 145, 90); }
QRect TFormRadio::LogoRect() const { return Shifted(155, 105, 180, 180); }
QRect TFormRadio::VolumeRect() const { return Shifted(39, 255, 78, 30); }

QImage TFormRadio::Picture(const QString& name) const {
    QImage image;
    HeldLibraryPicture(RadioLibraryName, name, image);
    return image;
}

void TFormRadio::LoadPictures() {
    playOn_ = Picture(QStringLiteral("RRADIO_MAING"));
    playOff_ = Picture(QStringLiteral("RRADIO_MAINR"));
    if (design_.purple) return;
    if (design_.gray == 3) {
        GraphicsPicture(QStringLiteral("GLenta280x090"), ribbon_);
        GraphicsPicture(QStringLiteral("GFormRadioL"), headingPicture_);
    } else if (design_.gray == 2) {
        GraphicsPicture(QStringLiteral("GCap300"), cap_);
    }
}

void TFormRadio::BuildControls(int language) {
    FontRoles roles = FontRolesFrom(CurrentSettings());
    roles.language = language;
    const QFont listFont = RoleFont(roles, FontRole::Serif, FontSize(12, FontRole::Serif, roles));
    const QFont okFont = RoleFont(roles, FontRole::Serif, FontSize(24, FontRole::Serif, roles), true);
    countries_ = new QComboBox(this);
    countries_->setObjectName(QStringLiteral("ComboBox1"));
    stations_ = new QComboBox(this);
    stations_->setObjectName(QStringLiteral("ComboBox2"));
    for (QComboBox* list : {countries_, stations_}) {
        list->setFont(listFont);
        list->setIconSize(CountryFlagSize);
        list->setMaxVisibleItems(14);
        auto* view = new QListView(list);
        view->setSpacing(0);
        view->setItemDelegate(new FlagItemDelegate(list == countries_ ? 15 : 13, view));
        list->setView(view);
    }
    if (design_.purple) {
        const QString look = QStringLiteral("QComboBox, QListView { background: rgb(60, 0, 60); color: rgb(255, 230, 0); }");
        countries_->setStyleSheet(look);
        stations_->setStyleSheet(look);
    }
    minus_ = new TQelCardsButton(QString(), this);
    minus_->setObjectName(QStringLiteral("ButtonMinus"));
    plus_ = new TQelCardsButton(QString(), this);
    plus_->setObjectName(QStringLiteral("ButtonPlus"));
    for (TQelCardsButton* b : {minus_, plus_}) {
        b->SetColorSB(DYellow);
        b->SetGlyph(SignGlyph(b == plus_));
    }
    ok_ = new TQelCardsButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    ok_->setFont(okFont);
    ok_->SetColorSB(design_.purple ? DCards : DRed);
    ok_->SetFontColor(design_.purple ? QColor(200, 175, 50) : QColor(255, 255, 0));
    for (TQelCardsButton* b : {minus_, plus_, ok_}) TProgramCursors::Instance().Use(b, CursorRole::HandPoint);
    connect(countries_, &QComboBox::currentIndexChanged, this, &TFormRadio::CountryChosen);
    connect(stations_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) TuneSelectedStation();
    });
    connect(minus_, &QPushButton::clicked, this, &TFormRadio::ButtonMinusClick);
    connect(plus_, &QPushButton::clicked, this, &TFormRadio::ButtonPlusClick);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormRadio::PlaceControls() {
    countries_->setGeometry(Shifted(5, 205, 145, 22));
    stations_->setGeometry(Shifted(5, 230, 145, 22));
    minus_->setGeometry(Shifted(5, 255, 30, 30));
    plus_->setGeometry(Shifted(120, 255, 30, 30));
    ok_->setGeometry(Shifted(5, 290, 330, 30));
}

void TFormRadio::FillCountries() {
    filling_ = true;
    for (int i = 0; i < RadioCountryCount; ++i)
        countries_->addItem(QIcon(QPixmap::fromImage(CountryFlag(i))), QString::fromLatin1(RadioCountries()[std::size_t(i)].name));
    filling_ = false;
}

void TFormRadio::CountryChosen(int index) {
    if (filling_ || index < 0) return;
    radio_.KakStations = index;
    FillStationList(index + 1);
}

bool TFormRadio::FillStationList(int filter) {
    const std::optional<QStringList> lines = ReadStationList(StationListPath(fromServer_));
    if (!lines) return false;
    filling_ = true;
    stations_->clear();
    stationCodes_.clear();
    int named = -1;
    for (const StationLine& station : StationsOfCountry(*lines, filter)) {
        stations_->addItem(QIcon(QPixmap::fromImage(CountryFlag(filter - 1))), station.name);
        stationCodes_ << station.code;
        if (station.name == radio_.Name) named = stations_->count() - 1;
    }
    if (named >= 0) {
        stations_->setCurrentIndex(named);
        filling_ = false;
    } else if (stations_->count() > 0) {
        stations_->setCurrentIndex(0);
        filling_ = false;
        TuneSelectedStation();
    } else {
        filling_ = false;  // a country without stations: what plays, plays on
    }
    stations_->setToolTip(radio_.Name);
    update();
    return true;
}

void TFormRadio::TuneSelectedStation() {
    const std::optional<QStringList> lines = ReadStationList(StationListPath(fromServer_));
    if (!lines) return;
    const int selected = stations_->currentIndex();
    if (selected < 0 || selected >= stationCodes_.size()) return;  // nothing is chosen
    TuneRadio(radio_, *lines, stationCodes_[selected]);
    player_.Stop();
    if (radio_.Enabled) {
        player_.Start(radio_.URL, radio_.Volume);
        stations_->setToolTip(radio_.Name);
    }
    emit stationChanged();
    update();
}

void TFormRadio::PlayClick() {
    radio_.Enabled = !radio_.Enabled;
    if (radio_.Enabled)
        player_.Start(radio_.URL, radio_.Volume);
    else
        player_.Stop();
    emit radioSwitched();
    update();
}

void TFormRadio::ButtonPlusClick() {
    radio_.Volume = VolumeUp(radio_.Volume);
    player_.SetVolume(radio_.Volume);
    update();
}

void TFormRadio::ButtonMinusClick() {
    radio_.Volume = VolumeDown(radio_.Volume);
    player_.SetVolume(radio_.Volume);
    update();
}

void TFormRadio::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && PlayButtonRect().contains(event->position().toPoint())) return PlayClick();
    QDialog::mousePressEvent(event);
}

void TFormRadio::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (design_.purple) {
        p.fillRect(rect(), Qt::black);
        if (!background_.isNull()) p.drawImage(rect(), background_);
    } else {
        p.fillRect(rect(), palette().button());
        PaintHeading(p);
    }
    PaintPictures(p);
}

void TFormRadio::PaintHeading(QPainter& p) {
    FontRoles roles = FontRolesFrom(CurrentSettings());
    QFont font = RoleFont(roles, FontRole::Serif, FontSize(40, FontRole::Serif, roles), true);
    const QRect strip(0, 0, width(), shape_.stripHeight);
    if (design_.gray == 1) {
        p.setPen(QColor(90, 90, 90));
        p.drawLine(strip.bottomLeft(), strip.bottomRight());
        p.setFont(font);
        p.setPen(palette().buttonText().color());
        p.drawText(strip.adjusted(12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Radio"));
    } else if (design_.gray == 2) {
        if (!cap_.isNull()) {
            p.drawImage(strip, cap_);
            p.setFont(font);
            p.setPen(HeadingYellow);
            p.drawText(strip.adjusted(12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("RADIO"));
        } else {
            PaintTitleBand(p, strip, QStringLiteral("Radio"), font);
        }
    } else {
        const QRect image0(5, 5, 330, 90);
        QLinearGradient band(0, image0.top(), 0, image0.bottom());
        band.setColorAt(0, QColor(225, 225, 225));
        band.setColorAt(1, QColor(160, 160, 160));
        p.fillRect(image0, band);
        if (!ribbon_.isNull()) p.drawImage(image0.topLeft(), ribbon_);
        if (!headingPicture_.isNull()) {
            p.drawImage(image0.topLeft() + QPoint(60, 0), headingPicture_);
        } else {
            p.setFont(font);
            p.setPen(QColor(150, 0, 0));
            p.drawText(image0, Qt::AlignCenter, QStringLiteral("RADIO"));
        }
    }
}

void TFormRadio::PaintPictures(QPainter& p) {
    const QImage& play = radio_.Enabled ? playOn_ : playOff_;
    if (play.isNull())
        DrawPlaceholder(p, PlayButtonRect());
    else
        p.drawImage(PlayButtonRect().topLeft(), play);
    const QRect logo = LogoRect();
    const QImage frame = Picture(QStringLiteral("RRADIO_RAMKA"));
    const QImage station = Picture(radio_.Resurs);
    if (frame.isNull()) DrawPlaceholder(p, logo); else p.drawImage(logo.topLeft(), frame);
    const QRect inner(logo.topLeft() + QPoint(15, 15), QSize(150, 150));
    if (station.isNull()) DrawPlaceholder(p, inner); else p.drawImage(inner.topLeft(), station);
    const QImage volume = Picture(VolumePictureName(radio_.Volume));
    if (volume.isNull()) DrawPlaceholder(p, VolumeRect()); else p.drawImage(VolumeRect().topLeft(), volume);
}

void ShowRadioWindow(TRadio& radio, RadioPlayer& player, bool fromServer, QWidget* parent,
                     const std::function<void(TFormRadio&)>& follow) {
    Settings& s = CurrentSettings();
    TFormRadio window(radio, player, fromServer, AuxDesign{s.AuxDesignPurple, s.AuxDesignGray}, s.Language, parent);
    // Without its background the window fell back to the plain design, and so do the settings, as
    // the options dialog does.
    s.AuxDesignPurple = static_cast<Flag>(window.Design().purple);
    s.AuxDesignGray = static_cast<Small>(window.Design().gray);
    if (follow) follow(window);
    Services().RunModal(window);
}

}  // namespace vardle
