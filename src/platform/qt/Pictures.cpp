#include "platform/qt/Pictures.h"

#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtSvg/QSvgRenderer>
#include <memory>

namespace platform::qt {

namespace {
QHash<QString, QSvgRenderer*>& cache() {
    // Renderers live as long as the program: windows share them, and they stay reachable
    // to the end rather than being destroyed after the application object.
    static auto* c = new QHash<QString, QSvgRenderer*>;
    return *c;
}
}  // namespace

Pictures& Pictures::instance() {
    static Pictures p;
    return p;
}

Pictures::Pictures() { folders_ << QStringLiteral(":/pictures"); }

void Pictures::addFolder(const QString& folder) {
    if (!folders_.contains(folder)) folders_.prepend(folder);
    // A name missed before may be found now.
    for (auto it = cache().begin(); it != cache().end();) it = it.value() ? std::next(it) : cache().erase(it);
}

QSvgRenderer* Pictures::renderer(const std::string& utf8Name) {
    if (utf8Name.empty()) return nullptr;
    QString name = QString::fromUtf8(utf8Name);
    auto found = cache().constFind(name);
    if (found != cache().constEnd()) return found.value();

    QStringList candidates;
    auto add = [&](const QString& path) {
        candidates << path;
        if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
            candidates << path + QLatin1String(".svg");
    };
    if (QFileInfo(name).isAbsolute() || name.startsWith(QLatin1Char(':'))) add(name);
    for (const QString& folder : folders_) {
        add(folder + QLatin1Char('/') + name);
        if (name != name.toLower()) add(folder + QLatin1Char('/') + name.toLower());
    }
    QSvgRenderer* result = nullptr;
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path)) continue;
        auto r = std::make_unique<QSvgRenderer>(path);
        if (r->isValid()) {
            result = r.release();
            break;
        }
    }
    cache().insert(name, result);
    return result;
}

}  // namespace platform::qt
