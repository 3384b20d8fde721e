#include "QVT/core/Settings.h"

#include "lib/platform/SettingsStore.h"
#include "tests/support/Profile.h"

using testing::HasSubstr;
using testing::Not;

namespace {

struct SettingsTest : testing::Test {
    test::Profile profile;
    const QString file = ".config/HalvicQVT/settings.ini";
};

TEST_F(SettingsTest, AFreshAccountGetsItsFoldersAndTheDefaults) {
    LoadSettings();
    for (const char* folder : {"ImportData", "ExportData", "Documents/Accounts", "Documents/CallCentre"})
        EXPECT_TRUE(QFileInfo(profile.path("Documents/QVT/") + folder).isDir()) << folder;
    EXPECT_TRUE(settings.UseTestFax);
    EXPECT_EQ(settings.SMTPPWord, "Tmxvoe47");
    EXPECT_EQ(settings.EditingColor.name(), "#ffffca");

    SaveSettings();
    const std::string stored = profile.read(file).toStdString();
    for (const char* line : {"EditingColor=13303807\n", "UseTestFax=1\n", "UseFax=0\n", "ProgramDir=/"})
        EXPECT_THAT(stored, HasSubstr(line));
}

TEST_F(SettingsTest, ChangesSurviveARestartAndPasswordsStayOutOfTheFile) {
    LoadSettings();
    settings.PDFEmbed = true;
    settings.Std2Color = QColor(1, 2, 3);
    settings.Grid2Cols = "SJOBNO=65, NAME=120;\"x\"";
    settings.ACContact = "@Zoë ";
    settings.FTPpWord = settings.SOAPpWord = settings.FaxPWord = "n&w secret";
    settings.SMTPPWord = "";
    const Settings changed = settings;
    SaveSettings();

    settings = {};
    LoadSettings();
    EXPECT_TRUE(settings == changed);
    for (const char* secret : {"secret", "tondel", "password"})
        EXPECT_THAT(profile.read(file).toStdString(), Not(HasSubstr(secret)));
    EXPECT_THAT(SOAPAddressWithPassword().toStdString(),
                HasSubstr("&sap-user=qvt_soap&sap-password=n%26w%20secret&sap-client=400"));
}

TEST_F(SettingsTest, OddStoredValuesAreCorrected) {
    profile.write(file, "[FilePaths]\nExportDir=/elsewhere\nSOAPHost=http://other\nProxyPort=abc\nDBName=" +
                            QByteArray(300, 'x') + "\n[Desktop]\nSplitter3=0\nDebug=-7\n");
    LoadSettings();
    EXPECT_EQ(settings.SAPExportDir, "/elsewhere");
    EXPECT_TRUE(settings.SOAPHost.startsWith("http://127.0.0.1:8004/sap/xi/adapter_plain?namespace=http://"));
    EXPECT_EQ(settings.ProxyPort, 9090);
    EXPECT_EQ(settings.DBName.size(), 255);
    EXPECT_EQ(settings.Splitter3, 390);
    EXPECT_TRUE(settings.Debug);
}

TEST_F(SettingsTest, ADamagedFileGivesTheDefaultsAndCanBeSavedOver) {
    profile.write(file, "[FileHandling]\nUseTestFax=0\n\x01\xff junk\n[Deskt");
    LoadSettings();
    EXPECT_TRUE(settings.UseTestFax);

    settings.LastLogin = "0Q0OP1";
    SaveSettings();
    settings = {};
    LoadSettings();
    EXPECT_EQ(settings.LastLogin, "0Q0OP1");
}

TEST_F(SettingsTest, WindowsReopenWhereTheyWereButOnTheScreen) {
    const QSize screen = QGuiApplication::primaryScreen()->virtualSize();
    const QSize size(300, 200);
    const std::pair<QPoint, QPoint> cases[] = {
        {{40, 50}, {40, 50}},
        {{-5, -900}, {0, 0}},
        {{screen.width() + 10, screen.height() + 10}, {screen.width() - 300, screen.height() - 200}},
    };
    for (const auto& [closedAt, reopensAt] : cases) {
        QWidget closed, reopened, other;
        closed.setWindowTitle("Accounts Fax/Comment");
        closed.setGeometry({closedAt, size});
        SaveFormPlacement(&closed);

        reopened.setWindowTitle(closed.windowTitle());
        RestoreFormPlacement(&reopened);
        EXPECT_EQ(reopened.geometry(), QRect(reopensAt, size));

        other.setWindowTitle("Accounts Fax");
        RestoreFormPlacement(&other);
        EXPECT_FALSE(other.testAttribute(Qt::WA_Moved));
    }
}

} // namespace
