#include "QVT/core/Utilities.h"

namespace {

TEST(Utilities, FieldsFillTheirWidth) {
    const std::pair<QString, QString> cases[] = {
        {ZeroPadNumber("  42", 6), "000042"},
        {ZeroPadNumber("1234567", 4), "1234567"},
        {ZeroPadNumber("1", 30), QString(19, '0') + '1'},
        {ZeroPadInt64(5, -5), "000-5"},
        {PadRight(" AB ", 5), "AB   "},
        {PadRight("ABCDEFG", 3), "ABC"},
        {PadRight(" ABC", 3), " AB"},
        {PadLeft("AB ", 5), "   AB"},
        {PadLeft("ABCDEFG", 3), "ABC"},
        {PadLeft("A", 60), QString(49, ' ') + 'A'},
        {TrimLeading("  \tA "), "\tA "},
        {CrLfToSpace("a\r\nb\nc"), "a b c"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(Utilities, StampsUseWholeSecondsAndTheFullDay) {
    const QDateTime moment({2014, 3, 5}, {17, 4, 9, 999});
    EXPECT_EQ(TruncToSeconds(moment).time(), QTime(17, 4, 9));
    EXPECT_EQ(FormatDateTimeStamp(moment), "05032014170409");
    EXPECT_EQ(FormatDateTimeStamp(TruncToDate(moment)), "05032014000000");
}

TEST(Utilities, TypedDates) {
    const struct {
        QString typed, expected, format = ShortDateFormat;
    } cases[] = {
        {"5", "05.06.2026"},
        {" . ", "17.06.2026"},
        {"053", "05.03.2026"},
        {"0503", "05.03.2026"},
        {"05314", "05.03.2014"},
        {"0532014", "05.03.2014"},
        {"05032014", "05.03.2014"},
        {"5.3.14", "05.03.2014"},
        {"1.1.76", "01.01.1976"},
        {"010175", "01.01.2075"},
        {"14305", "2014.03.05", "yyyy.MM.dd"},
        {"305", "03.05.2026", "MM.dd.yyyy"},
        {"3.2014.5", "03.2014.05", "MM.yyyy.dd"},
        {"31", "refused"},
        {"5.3", "refused"},
        {"5.3.", "refused"},
        {"5.3.14.1", "refused"},
        {"310214", "refused"},
        {"050320145", "refused"},
        {"5.3.99999999999", "refused"},
        {"-5", "refused"},
        {" ", ""},
    };
    for (const auto& [typed, expected, format] : cases) {
        QString result = "left over";
        const bool valid = ParseTypedDate(typed, result, {2026, 6, 17}, format);
        EXPECT_EQ(valid ? result : "refused" + result, expected) << typed.toStdString();
    }
}

} // namespace
