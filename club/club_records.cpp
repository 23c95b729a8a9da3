#include "club/club_records.h"

#include <cmath>

namespace vardle::club {

const std::array<InfoField, 14>& InfoFields() {
    static const std::array<InfoField, 14> fields{{
        {&TInfo14::Name1, 20, "Name1"},
        {&TInfo14::Name2, 20, "Name2"},
        {&TInfo14::About, 50, "About"},
        {&TInfo14::Telephone, 20, "Telephone"},
        {&TInfo14::EMailO, 50, "EMailO"},
        {&TInfo14::WebSite, 50, "WebSite"},
        {&TInfo14::Skype, 50, "Skype"},
        {&TInfo14::OK, 50, "OK"},
        {&TInfo14::VK, 50, "VK"},
        {&TInfo14::Telegram, 50, "Telegram"},
        {&TInfo14::FaceBook, 60, "FaceBook"},
        {&TInfo14::Twitter, 50, "Twitter"},
        {&TInfo14::Instagramm, 50, "Instagramm"},
        {&TInfo14::YouTube, 50, "YouTube"},
    }};
    return fields;
}

QString RatingText(double rating) {
    if (!std::isfinite(rating)) rating = 0.0;
    QString text = QString::number(rating, 'f', 3);
    text.replace(u'.', u',');
    return text;
}

}  // namespace vardle::club
