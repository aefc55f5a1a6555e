#pragma once
// Pictures by resource name: SVG files looked up in the picture folders (Qt resource
// prefixes or real folders), each read once.
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <string>

class QSvgRenderer;

namespace platform::qt {

class Pictures {
public:
    static Pictures& instance();
    // Folders searched in order; ":/pictures" is there from the start.
    void addFolder(const QString& folder);
    const QStringList& folders() const { return folders_; }
    // The renderer of a picture; null when the name is empty or nothing valid is found.
    // A name may carry its ".svg" or not, or be a path of its own.
    QSvgRenderer* renderer(const std::string& name);

private:
    Pictures();
    QStringList folders_;
};

}  // namespace platform::qt
