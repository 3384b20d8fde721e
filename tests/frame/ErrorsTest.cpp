#include "QVT/core/AppException.h"
#include "lib/db/Error.h"
#include "tests/desk/Desk.h"

using test::Desk;

namespace {

TEST(Errors, EachKnownFailureHasItsOwnAnswer) {
    using namespace db::code;
    using enum db::Refused;
    const struct {
        long code; ///< the server's, or 0 for words from elsewhere
        QString message;
        QStringList dialogs; ///< each caption with the key that closes it
        bool ends = false;
        bool reported = false;
        db::Refused refused = db::Refused::Nothing; ///< a read or a write that the server refused
    } cases[] = {
        {LockConflict, "", {"Edit Conflict|Return"}},
        {UpdateConflict, "", {"Record Version Superceded|Return"}},
        {NoPermission, "no permission for update/write access", {"Permissions Error|Return"}, false, false, Write},
        {NoPermission,
         "no permission for update/write access",
         {"Permissions Error|Esc", "Database Error|Esc"},
         false,
         false,
         Write},
        // Without its refusal the same words are any database error.
        {NoPermission, "no permission for update/write access", {"Database Error|Esc"}},
        {0, "File could not be created", {"File Creation Error|Esc"}},
        {0, "Value out of range", {"Database Busy|Return"}},
        {0, "'x' is not a valid integer value", {}},
        {0, "'x' is not a valid date and time", {"Invalid Data|Return"}},
        {0, "There is no default printer currently selected", {"Default Printer Error|Return"}},
        {Unreachable, "", {"Server Not Available|Return"}},
        {LoginFailed, "Your user name and password are not defined", {"Password Error|Return"}},
        {DynamicSql, "", {}},
        {InvalidBlobId, "", {}},
        {0, "Cannot Insert a new Row", {"No Permission|Return"}},
        {Shutdown, "connection shutdown", {"Connection Shutdown|Return"}},
        {0, "out of luck", {"Unknown Error|Esc"}, false, true},
        {0, "out of luck", {"Unknown Error|Return"}, true, true},
        {335544347, "", {"Database Error|Return"}, true, true},
        {Unreachable, "", {"Server Not Available|Esc"}, true},
        {0, "Your user name and password are not defined", {"Password Error|Esc"}, true},
        {NoPermission, "no permission for read/select access", {"Permissions Error|Return"}, true, false, Read},
        // The words of a server's refusal mean nothing without its code.
        {0, "ISC ERROR CODE:335544345", {"Unknown Error|Esc"}, false, true},
    };
    Desk desk;
    const test::MailServer& mail = desk.mail();
    for (const auto& each : cases) {
        const db::Error error = each.refused != Nothing ? db::accessRefused(each.refused, each.message)
                                                        : db::serverError(each.code, each.message);
        const QString heard = each.code ? error.message() : each.message;
        SCOPED_TRACE(heard.toStdString());
        if (desk.hasEnded())
            desk.login("OP1", "OPERATOR");
        const qsizetype mailsBefore = mail.mails().size();
        desk.expectException(heard).run([&] {
            if (each.code)
                throw error;
            throw std::runtime_error(each.message.toStdString());
        });
        for (const QString& dialog : each.dialogs) {
            test::Prompt prompt = desk.expectDialog(dialog.section('|', 0, 0));
            if (dialog.endsWith("Esc"))
                QTest::keyClick(desk.frontWindow(), Qt::Key_Escape);
            else
                prompt.answer();
        }
        desk.expectNoDialog();
        EXPECT_EQ(desk.hasEnded(), each.ends);
        EXPECT_EQ(mail.mails().size() - mailsBefore, each.reported);
    }
}

TEST(Errors, ALostServerIsToldOncePerCommand) {
    Desk desk;
    desk.login("OP1", "OPERATOR");
    forms::setExceptionObserver({});
    const auto lose = [] { throw db::serverError(db::code::Unreachable, ""); };
    for (int command = 0; command < 2; ++command) {
        // It meets the loss, goes on to tidy up, which lets queued calls run as a wait or a message does, queues a
        // call of its own and meets the loss again.
        desk.run([&] {
            forms::guarded(lose);
            QCoreApplication::processEvents();
            forms::later(qApp, lose);
            lose();
        });
        desk.expectDialog("Server Not Available").answer();
        desk.expectNoDialog();
    }
}

TEST(Errors, TheServersOwnRefusalsReachTheirDialogs) {
    Desk desk;
    desk.login("OP1", "OPERATOR");
    db::DataSet codes(dmLocalStore->IB_TransactionAdmin, "codes", "SELECT ID, CODE FROM QVTCLIENTTYPE");
    codes.writes("QVTCLIENTTYPE").open();
    desk.expectException("335544352").run([&] {
        codes.set("CODE", "NEW");
        codes.post();
    });
    desk.expectDialog("Permissions Error").says("[update/write access]").answer();
    EXPECT_FALSE(codes.isEditing());

    desk.expectException("335544352").run([] { dmLocalStore->IB_Transaction1.rows("SELECT * FROM QVTGLCODE"); });
    desk.expectDialog("Permissions Error").says("The application will now exit.").answer();
    EXPECT_TRUE(desk.hasEnded());

    // A broken unique key is known by its constraint, whatever the server's words.
    desk.login("OP1", "OPERATOR");
    const auto refusal = [&](const QString& sql) {
        try {
            desk.db.execute(sql);
        } catch (const db::Error& error) {
            return error;
        }
        return db::Error("no refusal");
    };
    for (const auto& [sql, dialog] : std::vector<std::pair<QString, QString>>{
             {"INSERT INTO QVTCLIENTTYPE (CODE) SELECT CODE FROM QVTCLIENTTYPE WHERE ID=10", "ClientType Code"},
             {"INSERT INTO QVTWORKORDER (FKCLIENT, WORKORDER) VALUES (830, 'WRITEOFF')",
              "Unique Constraint Violation"}}) {
        const db::Error broken = refusal(sql);
        ASSERT_EQ(broken.code(), db::code::UniqueKey) << broken.message().toStdString();
        desk.expectException("335544665").run([&] { throw broken; });
        desk.expectDialog(dialog).answer();
        desk.expectNoDialog();
        EXPECT_FALSE(ZuvideLogV71ExceptionNotify(broken)) << "expected, and so not reported";
    }
}

TEST(Errors, NoPasswordIsShownOrReported) {
    Desk desk;
    const test::MailServer& mail = desk.mail();
    desk.configure([](Settings& settings) { settings.ZuvideEmailReports = true; }).login("OP1", "OPERATOR");
    const QString password = desk.site.login("OP1").password;
    desk.expectException("failed").run([&] { throw std::runtime_error(("failed with " + password).toStdString()); });

    test::Prompt prompt = desk.expectDialog("Unknown Error").says("failed with");
    EXPECT_FALSE(prompt.lines().join(' ').contains(password));
    prompt.answer("Cancel").expectWindow("Error Report").screenshot("error-report");
    desk.click("Send");
    ASSERT_EQ(mail.mails().size(), 1);
    EXPECT_TRUE(mail.mails()[0].text.contains("failed with"));
    EXPECT_FALSE(mail.mails()[0].text.contains(password));
}

TEST(Errors, AFaxMemoErrorIsMailedEscapedAndStillRaised) {
    Desk desk;
    test::MailServer& mail = desk.mail();
    desk.login("OP1", "OPERATOR");
    db::DataSet broken(dmLocalStore->IB_TransactionFaxMemo, "IB_QBroken", R"(SELECT "<i>" FROM QVTJOB WHERE ID<5)");
    EXPECT_THROW(broken.open(), db::Error);
    settings.UseTestFax = false;
    EXPECT_THROW(broken.open(), db::Error);

    const auto mails = mail.mails();
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails[0].recipients + mails[1].recipients, (QStringList{"qvt-test@example.org", "support@example.org"}));
    EXPECT_EQ(mails[0].subject(), "Transaction error");
    EXPECT_EQ(mails[0].images.size(), 1);
    EXPECT_FALSE(mails[0].html.contains("<i>"));
    for (const char* part : {"IB_TransactionFaxMemo", "IB_QBroken", "WHERE ID<5", "Column unknown"})
        EXPECT_TRUE(mails[0].text.contains(part)) << part;

    mail.stop();
    EXPECT_THROW(broken.open(), db::Error);
}

} // namespace
