#pragma once
#include "PictureIds.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <map>
#include <set>
#include <vector>

// Collects what the drawing functions produce and writes it out:
//   library pictures  -> <out>/pictures/{BITMAP,PNG,JPG}/<id>.<ext> (bmp, png, jpg), listed in pictures.qrc
//   program's own     -> <out>/own/{CURSOR,ICON}/<id>.png, listed in own.qrc
//   desktop icon      -> <out>/icons/hicolor/<n>x<n>/apps/<name>.png and
//                        <out>/icons/hicolor/scalable/apps/<name>.svg, installed as they are
// At scale 2 and 3 the files are <id>@2x.<ext> and <id>@3x.<ext>, listed in
// pictures@2x.qrc and own@2x.qrc (and @3x); the icons are made at scale 1 only.
// Ids are written by name (pics::MenuBackground, tools/artgen/pictures.tsv).
class ArtSink {
public:
    explicit ArtSink(QString outDir, QString iconName = QStringLiteral("pebblecount"), int scale = 1);

    void bitmap(int id, const QImage& image); // opaque picture
    void png(int id, const QImage& image);    // picture with alpha
    void jpg(int id, const QImage& image);
    void cursor(int id, const QImage& image, QPoint hotspot);
    void icon(int id, const QImage& image);
    // The icon of the desktop's menus at every size of the hicolor theme,
    // scaled down from a large picture, and its scalable form.
    void desktopIcon(const QImage& large, const QString& svg);

    // False, saying why, when the pictures drawn and the table of ids
    // (pics::kAll) differ: an id drawn but not listed, listed but not drawn,
    // or drawn as another kind than listed.
    bool matchesTable() const;

    // Writes both .qrc files; false when anything failed to save.
    bool finish();
    bool ok() const { return m_ok; }

private:
    void note(int id, pics::Kind kind);
    void save(const QString& group, const QString& relative, const QImage& image, const char* format);

    QString suffix() const;
    bool writeList(const QString& name, const char* prefix, const char* folder, const std::vector<QString>& files);

    QString m_outDir;
    QString m_iconName;
    int m_scale = 1;
    std::vector<QString> m_library;
    std::vector<QString> m_own;
    std::set<QString> m_saved;
    std::map<int, pics::Kind> m_drawn;
    bool m_ok = true;
};

using ArtDrawer = void (*)(ArtSink&);

struct ArtRegistration {
    ArtRegistration(const char* name, ArtDrawer drawer);
};

// Defines a drawing function that the generator runs:
//   PEBBLE_ART(drawMenuArt) { sink.bitmap(pics::MenuBackground, ...); }
#define PEBBLE_ART(name)                                                                                               \
    static void name(ArtSink& sink);                                                                                   \
    static const ArtRegistration name##_registration(#name, name);                                                     \
    static void name(ArtSink& sink)
