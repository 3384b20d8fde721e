#include "QVT/accounts/Marks.h"
#include "QVT/accounts/Money.h"
#include "QVT/accounts/PaymentRules.h"

#include <gtest/gtest.h>

namespace {

const QDate Day(2024, 3, 5);

db::Row invoice(db::Params values = {}) {
    for (const char* column : {"INVTYPE", "AUTHORISED", "FKBATCH", "USERCHECK", "CHECKDATE"})
        if (!db::findParam(values, QString(column)))
            values.push_back({column, nullptr});
    values.push_back({"USERCREATE", "AC1"});
    return db::Row::of(values);
}

std::string firstLine(const Refusal& refusal) {
    return refusal ? refusal->lines.first().toStdString() : "";
}

TEST(Money, ReadsTypedAmountsToTheEvenCent) {
    const std::pair<const char*, const char*> cases[] = {
        {"1,234.5", "1,234.50"},
        {"1.005", "1.00"},
        {"1.015", "1.02"},
        {" -500 ", "-500.00"},
        {"0", "0.00"},
        {"999999999.99", "999,999,999.99"},
        {"12a", "refused"},
        {"1.2.3", "refused"},
        {"999999999.995", "refused"},
        {"1e3", "refused"},
        {"99999999999999999999999999999999999999999", "refused"},
    };
    for (const auto& [typed, shown] : cases) {
        const auto amount = parseMoney(typed);
        EXPECT_EQ(amount ? formatMoney(*amount).toStdString() : "refused", shown) << typed;
    }
}

TEST(Money, ColoursTheAmountAgainstTheItemTotal) {
    const auto colour = [](db::Decimal total) {
        return marks::amountColour(db::Row::of({{"INVAMOUNT", 100.00_dec}, {"INVTOTAL", total}}));
    };
    EXPECT_EQ(colour(100.004_dec), marks::Green);
    EXPECT_EQ(colour(99.99_dec), marks::Navy);
    EXPECT_EQ(colour(100.01_dec), QColor(Qt::red));
}

TEST(PaymentRules, ComplianceIsTestedInOrder) {
    const std::tuple<const char*, db::Value, const char*> steps[] = {
        {"SWMS", "Y", "SWMS Missing"},
        {"COMDATE", Day, "Complete Date missing"},
        {"FIRSTVISIT", Day, "First Visit missing"},
        {"IDVALID", "Y", "Contractor ID Missing"},
        {"RISIVALID", "Y", "RISI Validity Missing"},
        {"CHEMCERTVALID", "Y", "Chem Cert Validity Missing"},
    };
    db::Row job = db::Row::of({{"SWMS", "N"},
                               {"COMDATE", {}},
                               {"FIRSTVISIT", {}},
                               {"IDVALID", {}},
                               {"RISIVALID", "N"},
                               {"CHEMCERTVALID", {}}});
    for (const auto& [column, mended, caption] : steps) {
        EXPECT_EQ(whyNotCompliant(job).value().caption, caption);
        job.set(job.columns().indexOf(column), mended);
    }
    EXPECT_FALSE(whyNotCompliant(job));
}

TEST(PaymentRules, EachGateGivesItsFirstRefusal) {
    const db::Row authorised = invoice({{"AUTHORISED", Day}});
    const std::pair<Refusal, const char*> cases[] = {
        {whyNotCheck(invoice({{"CHECKDATE", Day}}), "AC1"), "This invoice is already marked as checked."},
        {whyNotCheck(invoice(), "AC1"), "Cannot check your own invoice."},
        {whyNotCheck(invoice(), "AC2"), ""},
        {whyNotAuthorise({}), "No invoice created..."},
        {whyNotAuthorise(authorised), "This invoice is already authorised."},
        {whyNotAuthorise(invoice({{"INVTYPE", 2}})), ""},
        {whyNotClearAuthority(invoice({{"FKBATCH", 10}}), "AC2", true),
         "This invoice has been batched and cannot be de-authorised."},
        {whyNotClearAuthority(invoice(), "AC2", false), "This invoice is not currently authorised."},
        {whyNotClearAuthority(authorised, "AC2", false), "This invoice has not been created by you."},
        {whyNotClearAuthority(authorised, "ac1", false), ""},
        {whyNotClearAuthority(authorised, "ADM", true), ""},
        {whyNotDelete(invoice({{"USERCHECK", "AC2"}})), "This invoice has been authorised and/or checked."},
        {whyNotDelete(authorised), "This invoice has been authorised and/or checked."},
        {whyNotDelete(invoice()), ""},
    };
    for (const auto& [refusal, expected] : cases)
        EXPECT_EQ(firstLine(refusal), expected);

    EXPECT_FALSE(mayEditInvoice(invoice({{"INVTYPE", 2}}), false));
    EXPECT_TRUE(mayEditInvoice(invoice({{"INVTYPE", 1}}), false));
    EXPECT_FALSE(mayEditInvoice(invoice({{"USERCHECK", "AC2"}}), false));
    EXPECT_TRUE(mayEditInvoice(invoice({{"USERCHECK", "AC2"}}), true));
    EXPECT_FALSE(mayEditItems(authorised, false));
    EXPECT_TRUE(mayEditItems(authorised, true));
    EXPECT_FALSE(hasMinimumFee({db::Row::of({{"ITEM", "XMF"}})}));
    EXPECT_TRUE(hasMinimumFee({db::Row::of({{"ITEM", "LN"}}), db::Row::of({{"ITEM", "MF2"}})}));
}

} // namespace
