#include "app/font_warmup.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <QCryptographicHash>

#include <string>

namespace arkvel::app {
namespace {

// The font files fontconfig knows, the times of the folders that hold them,
// and the configuration files it read with their times and sizes: a font
// installed, replaced or removed, or a rule changed, changes it.
QByteArray Fingerprint() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(FcGetVersion()));
    if (const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                hash.addData(reinterpret_cast<const char*>(file));
            FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
            hash.addData(QByteArray::number(index) + '\n');
        }
    }
    for (FcStrList* files : {FcConfigGetFontDirs(nullptr), FcConfigGetConfigFiles(nullptr)}) {
        if (files == nullptr)
            continue;
        while (const FcChar8* file = FcStrListNext(files)) {
            struct stat status {};
            const char* name = reinterpret_cast<const char*>(file);
            hash.addData(name);
            if (stat(name, &status) == 0)
                hash.addData(QByteArray::number(static_cast<qint64>(status.st_mtime)) + ' ' +
                             QByteArray::number(static_cast<qint64>(status.st_size)));
            hash.addData("\n");
        }
        FcStrListDone(files);
    }
    return hash.result();
}

} // namespace

// Qt asks fontconfig for the same configuration when it first needs a font;
// loaded once, it is shared by the whole process.
FontWarmup::FontWarmup()
    : thread_([this] {
          FcInit();
          fingerprint_ = Fingerprint();
      }) {}

} // namespace arkvel::app
