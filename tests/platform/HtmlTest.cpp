#include "lib/platform/Html.h"

#include <future>

using namespace platform;

namespace {

TEST(Html, PagesBecomeTheirVisibleTextOnAnyThread) {
    const QString hostile = "<b onclick='x'>O'Neil & \"Sons\"</b>\nsecond line";
    const QString page = "<html><head><title>Title</title><style>p {color: red}</style></head><body>"
                         "<img src=\"cid:imageLogo\"><p>Dear&nbsp;<b>Sir</b>,</p><p>" +
                         textToHtml(hostile) + "</p></body></html>";
    std::vector<std::future<QString>> texts;
    for (int i = 0; i < 16; ++i)
        texts.push_back(std::async(std::launch::async, htmlToText, page));
    for (auto& text : texts)
        EXPECT_EQ(text.get(), "Dear Sir,\n" + hostile);
    EXPECT_FALSE(escapeHtml(hostile).contains(QRegularExpression("[<>'\"]")));
}

} // namespace
