#pragma once
// A fake club that answers as a small live club would: an account "Bob" (password "pass1") in
// Moscow, a top ten led by "Ann" with her information and photo, and world tables of twelve rows.
#include <QBuffer>
#include <QImage>

#include "tests/club/fake_club_server.h"

namespace vardle::testing {

inline QByteArray JpegOf(QSize size, QColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return jpeg;
}

inline QByteArray ClubAnswer(const SeenRequest& r) {
    const QByteArray& b = r.body;
    if (r.path.startsWith("/photos/")) return JpegOf(QSize(200, 250), r.path.contains("Ann") ? QColor(200, 120, 60) : QColor(60, 120, 200));
    if (r.path == "/account") {
        if (b == "label1=0") return "$1234";
        if (b == "crdvardlekon=0") {
            QByteArray rows = "$ 1 Ann Riga Latvia 1-026 W 25.125*$ 2 Bob \xcc\xee\xf1\xea\xe2\xe0 Russia 1-001 M 12.5*";
            for (int i = 3; i <= 12; ++i) rows += "$ " + QByteArray::number(i) + " Player" + QByteArray::number(i) + " Oslo Norway 1-035 M " + QByteArray::number(10 - i * 0.5) + "*";
            return rows;
        }
        if (b.contains("label0=0")) return b.contains("pw=pass1") ? "$ \xcc\xee\xf1\xea\xe2\xe0 Russia 1-001 M bob@mail.ru 01.02.2020 xxx xxx xxx 0 0 0" : "no";
        if (b.contains("crdvardlebest=0") && !b.contains("crdvardlekon")) return "$ 600 41000 12.5 2 30 5000 0 #";
        if (b.startsWith("crdvardlerating=")) return "$2";
        if (b.contains("labelinforead")) return b.contains("nick=Ann") ? "$~Anna~Berzina~Cards every evening~+371 555~ann@lv.lv~ann.lv~annsky~~~@ann~~~~$"
                                                                       : "$~\xc1\xee\xf0\xe8\xf1~Petrov~~~~~~~~~~~~$";
        if (b.contains("labelinfosave")) return "ok";
        if (b.contains("country1=")) return b.contains("nick=Bob&") ? "is" : "ok";
        return "ok";
    }
    if (r.path == "/photo-upload")
        return r.headers.value("authorization") == "Basic " + QByteArray("Bob:pass1").toBase64() ? "ok" : "no";
    if (r.path == "/records") {
        if (b.startsWith("rgid=")) return "$1234";
        if (b.endsWith("*")) return "$3";
        if (b.contains("nick=")) return "$ 4 1 30100 x*$ 9 1 20000 x*";
        QByteArray rows;
        for (int place = 1; place <= 12; ++place)
            rows += "$ " + QByteArray::number(place) + " 9 " + QByteArray::number(60000 - place * 1500) + " Player" +
                    QByteArray::number(place) + " 1-0" + QByteArray::number(10 + place) + " City" + QByteArray::number(place) +
                    (place % 3 ? " M" : " W") + " 5.7f # #*";
        return rows;
    }
    return QByteArray();
}

}  // namespace vardle::testing
