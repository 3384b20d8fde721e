#include "QVT/core/Main.h"
#include "tests/desk/Desk.h"

#include <QToolBar>

namespace {

static_assert(!std::is_convertible_v<const char*, Cmd> && !std::is_constructible_v<Cmd, QString>,
              "a command is one of the constants, never a string");

/// What the README names as not built yet, by its lines, and nothing else. Take a command off once a module serves it.
const std::vector<Cmd> NotBuilt = {};

/// The commands that the menu bar, the toolbar and the work panels' pop-up menus offer, and whether they are served.
std::map<QString, bool> offeredCommands() {
    std::map<QString, bool> offered;
    QList<QAction*> items;
    for (const QMenu* menu : Main->findChildren<QMenu*>())
        items += menu->actions();
    for (const QToolBar* toolbar : Main->findChildren<QToolBar*>())
        items += toolbar->actions();
    for (const QAction* item : items)
        if (!item->objectName().isEmpty() && !item->menu())
            offered[item->objectName()] = Main->isServed(item);
    return offered;
}

TEST(Frame, EveryOfferedCommandIsServedButWhatIsNotBuilt) {
    std::set<QString> notBuilt;
    for (const Cmd command : NotBuilt)
        notBuilt.insert(command.text());
    std::set<QString> unserved;
    test::Desk desk;
    for (const auto& [code, role] : std::vector<std::pair<QString, QString>>{
             {"OP1", "OPERATOR"}, {"AC1", "ACCOUNTS"}, {"ADM", "DBADMIN"}, {"MGR", "MANAGER"}}) {
        SCOPED_TRACE(role.toStdString());
        desk.login(code, role).run([] {
            for (int kind = int(Panel::Board); kind <= int(Panel::JobDetails); ++kind)
                Main->panel(Panel(kind));
        });
        const std::map<QString, bool> offered = offeredCommands();
        EXPECT_GT(offered.size(), 100u) << "the pop-up menus are among them";
        for (const auto& [name, served] : offered)
            if (!served) {
                EXPECT_TRUE(notBuilt.contains(name)) << name.toStdString() << " is offered, and nobody serves it";
                unserved.insert(name);
            }
    }
    for (const QString& name : notBuilt)
        EXPECT_TRUE(unserved.contains(name)) << name.toStdString() << " is served now: take it off the list";
}

} // namespace
