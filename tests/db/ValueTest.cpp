#include "tests/db/Shop.h"

using namespace db;
using testing::HasSubstr;

TEST(Decimal, RoundsTiesAsItIsTold) {
    const std::tuple<Decimal, QString, QString> cases[] = {{0.125_dec, "0.12", "0.13"},    {0.135_dec, "0.14", "0.14"},
                                                           {-0.125_dec, "-0.12", "-0.13"}, {0.1251_dec, "0.13", "0.13"},
                                                           {-0.004_dec, "0.00", "0.00"},   {7, "7.00", "7.00"}};
    for (const auto& [number, even, away] : cases) {
        EXPECT_EQ(number.toFixed(2, Rounding::HalfEven), even);
        EXPECT_EQ(number.toFixed(2, Rounding::HalfAwayFromZero), away);
    }
    EXPECT_EQ((1.00_dec).dividedBy(-8, 2, Rounding::HalfEven), -0.12_dec);
    EXPECT_EQ((0.12345_dec).dividedBy(1.1_dec, 2, Rounding::HalfEven), 0.11_dec);
}

TEST(Decimal, IsExactOrRefuses) {
    EXPECT_EQ(0.1_dec + 0.2_dec, 0.30_dec);
    EXPECT_EQ((19.99_dec * 1.5_dec - 30).toString(), "-0.015");
    EXPECT_LT(0.999_dec, Decimal(1));
    EXPECT_EQ(Decimal::fromDouble(-1.005), -1.005_dec);
    EXPECT_EQ(Decimal::fromDouble(1e20).toString(), "100000000000000000000");
    EXPECT_EQ(Decimal::parse(u" -1,234.5 "), -1234.5_dec);
    for (const QString text : {"", "-", ".", "1,50", "1.2.3", "1e3", "1.000,5", "99999999999999999999"})
        EXPECT_FALSE(Decimal::parse(text)) << text.toStdString();
    EXPECT_THROW(Decimal(INT64_MAX).toUnits(2, Rounding::HalfEven), BadValue);
    EXPECT_THROW(Decimal(1).dividedBy(0, 2, Rounding::HalfEven), BadValue);
}

TEST(Decimal, FormatsByMask) {
    const std::tuple<Decimal, QString, QString> cases[] = {{1234567.895_dec, "$#,##0.00", "$1,234,567.90"},
                                                           {-5, "$#,##0.00", "-$5.00"},
                                                           {-5, "0.00;(0.00)", "(5.00)"},
                                                           {0, "###,###,###.#0", ".00"},
                                                           {-0.001_dec, "###.#0;; ", " "},
                                                           {-1.5_dec, "###.#0;; ", "-1.50"},
                                                           {1.50_dec, "0.##' km.'", "1.5 km."},
                                                           {42, "00000", "00042"}};
    for (const auto& [number, mask, shown] : cases)
        EXPECT_EQ(number.format(mask), shown);
}

TEST(Value, ComparesAcrossTypesWithNullFirst) {
    EXPECT_EQ(Value(2), Value(2.00_dec));
    EXPECT_EQ(Value(QDate(2014, 3, 5)), Value(QDate(2014, 3, 5), QTime(0, 0)));
    EXPECT_LT(Value(), Value(-1));
    EXPECT_NE(Value(), Value(""));
    EXPECT_NE(Value(1), Value("1"));
}

TEST(Column, ReadsTypedTextAsItsTypeOrSaysWhyNot) {
    const Column text{.length = 3};
    const Column small{.type = Value::Type::Integer, .bytes = 2};
    const Column money{.type = Value::Type::Decimal, .places = 2, .bytes = 4};
    const Column moment{.type = Value::Type::Timestamp};
    const std::tuple<Column, Value, Value> accepted[] = {{text, "", nullptr},
                                                         {text, "née  ", "née"},
                                                         {small, " ", nullptr},
                                                         {small, "-32768", -32768},
                                                         {money, "1,000.005", 1000.01_dec},
                                                         {moment, "5/3/14 1:07 pm", {QDate(2014, 3, 5), QTime(13, 7)}},
                                                         {moment, "05.03.2014", QDate(2014, 3, 5)}};
    for (const auto& [column, typed, stored] : accepted)
        EXPECT_EQ(column.accept(typed), stored);

    const std::tuple<Column, Value, std::string> refused[] = {
        {text, "four", "too long"},
        {text, "€", "'€' (U+20AC) cannot be stored"},
        {text, "a\u200F", "The character U+200F cannot be stored"}, // invisible: named by its code alone
        {small, 32768, "Value out of range"},
        {small, "1.5", "is not a valid integer value"},
        {small, "x", "is not a valid integer value"},
        {money, "21474836.48", "Value out of range"},
        {money, "1..", "is not a valid floating point value"},
        {moment, "30.02.2014", "is not a valid date and time"},
        {moment, "1.2.2014 25:00", "is not a valid date and time"}};
    for (const auto& each : refused)
        EXPECT_THAT(ERROR_OF(get<0>(each).accept(get<1>(each))), HasSubstr(get<2>(each)));
}
