#pragma once
// The check of a document's lists written at their limit and one past it,
// shared by the note's and the coupon's tables of lists: every entry is in
// the output, and past the limit one alert names it, before the entries'
// alerts or after them as the list's place is; a list without a limit is
// never alerted. And the list rows of a document's field tables, so that a
// table of lists can tell it holds them all.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "fiscal/common/tabelas/Subgrupo.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {

// Where a list's limit alert stands among its entries' alerts.
enum class ListAlertPlace { BeforeEntries, AfterEntries, NoLimit };

template <typename Document>
struct ListCase {
    // The list's row in its table, "ID/tag".
    const char* row;
    // The list is written with this many entries and with one more.
    int limit;
    // Empties the list and gives it that many entries. An entry of a list
    // with a limit is faulty, its fault alerted as entryFault says, so that
    // the limit's alert has entries' alerts to stand before or after; an
    // entry of a list without one is sound.
    std::function<void(Document&, int)> fill;
    // How each entry starts in the output.
    const char* opening;
    const char* entryFault;
    ListAlertPlace place;
    // The limit's alert from its ID on.
    const char* alert;
};

inline std::string Lines(const std::vector<std::string>& alerts) {
    std::string text;
    for (const std::string& alert : alerts) text += alert + "\n";
    return text;
}

// A document written with `count` entries in the case's list: whether the
// writer reported success, its output and its alerts.
template <typename Document>
void CheckWrittenList(const ListCase<Document>& list, int count, bool written, const std::string& xml,
                      const std::vector<std::string>& alerts) {
    static const std::string kLimitAlert = "Número de ocorrências maior que o máximo permitido - Máximo ";
    EXPECT_EQ(CountOf(xml, list.opening), count);
    if (list.place == ListAlertPlace::NoLimit) {
        EXPECT_TRUE(written) << Lines(alerts);
        return;
    }
    std::vector<size_t> limit;
    std::vector<size_t> entries;
    for (size_t i = 0; i < alerts.size(); ++i) {
        if (alerts[i].find(kLimitAlert) != std::string::npos) limit.push_back(i);
        else if (alerts[i].find(list.entryFault) != std::string::npos) entries.push_back(i);
    }
    ASSERT_EQ(entries.size(), static_cast<size_t>(count)) << Lines(alerts);
    if (count == list.limit) {
        EXPECT_TRUE(limit.empty()) << Lines(alerts);
        return;
    }
    ASSERT_EQ(limit.size(), 1U) << Lines(alerts);
    const std::string& alert = alerts[limit[0]];
    EXPECT_TRUE(alert.ends_with(std::string(" ") + list.alert)) << alert;
    if (list.place == ListAlertPlace::BeforeEntries) EXPECT_LT(limit[0], entries.front()) << alert;
    else EXPECT_GT(limit[0], entries.back()) << alert;
}

// The rows of a field table as the walks see them.
template <const auto& Table>
std::span<const common::tabelas::LinhaDeSubgrupo> RowsOf() {
    return common::tabelas::kLinhasDeSubgrupo<Table>;
}

// The list rows of the tables, and of every table their Subgrupo rows reach,
// as "ID/tag".
inline void AddListRows(std::span<const common::tabelas::LinhaDeSubgrupo> rows, std::set<std::string>& lists) {
    for (const common::tabelas::LinhaDeSubgrupo& row : rows) {
        if (row.maximo > 1) lists.insert(std::string(row.colunas->ID) + "/" + std::string(row.colunas->tag));
        if (row.filho != nullptr) AddListRows(row.filho->linhas, lists);
    }
}

// The list rows of the tables that no case of the table of lists names.
template <typename Document>
std::set<std::string> ListsWithoutCase(std::span<const std::span<const common::tabelas::LinhaDeSubgrupo>> tables,
                                       std::span<const ListCase<Document>> cases) {
    std::set<std::string> lists;
    for (const auto& table : tables) AddListRows(table, lists);
    for (const ListCase<Document>& list : cases) lists.erase(list.row);
    return lists;
}

}  // namespace quorlen::test
