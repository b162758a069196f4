/*
 * Keeps the current book as an atomic pointer; SetBook must run before any Book().
 */
#include "book/Globals.h"

#include <atomic>

namespace book {

namespace {
std::atomic<const BookContent*> g_book{nullptr};
}

const BookContent& Book()
{
    return *g_book.load();
}

void SetBook(const BookContent& content)
{
    g_book = &content;
}

}  // namespace book
