// The about box of the programs: logo, version, notices, and links that turn to the visited colour once followed.
#pragma once

#include <QColor>
#include <QString>
#include <QUrl>
#include <vector>

class QWidget;

namespace forms {

struct AboutLink {
    /// A picture file, or failing that a framed caption.
    QString picture;
    QString caption;
    QString hint;
    QUrl address;
};

struct AboutFacts {
    QString caption;
    QString logo;
    QString version;
    QString copyright;
    QString linkText;
    QString linkHint;
    QUrl site;
    QString info;
    QString warning;
    std::vector<AboutLink> pictures;
};

/// Web browsers' own link colours: while the mouse is over a link, and once one was followed.
inline const QColor hoverLinkColour{128, 0, 128};
inline const QColor visitedLinkColour{0, 0, 255};

/// Shows the box modally and frees it.
void showAbout(const AboutFacts& facts, QWidget* parent = nullptr);

} // namespace forms
