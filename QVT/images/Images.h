// The pictures that every window's menus, toolbars and buttons share. They are compiled in from the icons folder.
#pragma once

#include <QIcon>

class TdmImages {
public:
    /// One of these; any other name gives no picture and a warning.
    ///   add admin allocate application attended audit batch board broadcast calendar cancel cancel-callout
    ///   chart check clock close comment complete contract contractor copy customer cut database delete
    ///   document down download edit error exit export fax filter first folder help history hold info invoice
    ///   invoice-check job key last list lock mail money monitor new new-callout next open page-whole
    ///   page-width paste pdf phone preferences preview print prior recall refresh report save save-job search
    ///   select-all session site spell spreadsheet undo up upload user users warning web whats-this zoom-in
    ///   zoom-out
    static QIcon icon(const QString& name);

    static QIcon applicationIcon() { return icon("application"); }
};

using dmImages = TdmImages;
