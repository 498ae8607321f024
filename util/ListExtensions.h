#pragma once
// Random choices and small accessors over a list (std::vector, or any sized random-access
// range for ArrayExtensions). Weighted rows are the sheets' ChooseData rows, held by value
// or through a pointer, with a float `ratio`; a row of weight 0 is never drawn.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "util/RandomExtensions.h"

class ListExtensions {
public:
    // One row by its ratio: S = the sum of the ratios, u uniform in [0, 1); the first row at
    // which the running sum exceeds S * u. An empty value (null for pointer rows) when the
    // walk ends first (no rows, or all of weight 0).
    template <class List, class G>
    static typename List::value_type RandomChooseRatio(const List& list, G& g) {
        float sum = 0;
        for (const auto& row : list) sum += RatioOf(row);
        float target = sum * static_cast<float>(g.NextDouble());
        float running = 0;
        for (const auto& row : list) {
            running += RatioOf(row);
            if (running > target) return row;
        }
        return {};
    }
    template <class List>
    static typename List::value_type RandomChooseRatio(const List& list) {
        TimeSeededRandom g;
        return RandomChooseRatio(list, g);
    }

    // `count` distinct rows, each drawn by ratio from the rows not yet chosen; the list itself
    // when it has fewer than `count` rows. Stops early when only rows of weight 0 are left.
    template <class T, class G>
    static std::vector<T> RandomChooseRatio(const std::vector<T>& list, int count, G& g) {
        if (static_cast<int>(list.size()) < count) return list;
        std::vector<T> rest = list, chosen;
        for (int i = 0; i < count; ++i) {
            auto it = ChooseRatioIndex(rest, g);
            if (it == rest.end()) break;
            chosen.push_back(*it);
            rest.erase(it);
        }
        return chosen;
    }
    template <class T>
    static std::vector<T> RandomChooseRatio(const std::vector<T>& list, int count) {
        TimeSeededRandom g;
        return RandomChooseRatio(list, count, g);
    }

    // A uniformly chosen element; throws std::out_of_range for an empty list.
    template <class List, class G>
    static const typename List::value_type& RandomChoose(const List& list, G& g) {
        if (std::size(list) == 0) throw std::out_of_range("RandomChoose: the list is empty");
        return list[static_cast<size_t>(g.Next(0, static_cast<int>(std::size(list))))];
    }
    template <class List>
    static const typename List::value_type& RandomChoose(const List& list) {
        TimeSeededRandom g;
        return RandomChoose(list, g);
    }

    // `count` distinct elements (distinct positions); none for count <= 0; a copy of the whole
    // list when it is shorter than `count`.
    template <class T, class G>
    static std::vector<T> RandomChoose(const std::vector<T>& list, int count, G& g) {
        if (count <= 0) return {};
        if (static_cast<int>(list.size()) < count) return list;
        std::vector<T> rest = list, chosen;
        for (int i = 0; i < count; ++i) {
            size_t at = static_cast<size_t>(g.Next(0, static_cast<int>(rest.size())));
            chosen.push_back(rest[at]);
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return chosen;
    }
    template <class T>
    static std::vector<T> RandomChoose(const std::vector<T>& list, int count) {
        TimeSeededRandom g;
        return RandomChoose(list, count, g);
    }

    // In place, from the last index down: element i - 1 swaps with a uniform index below i.
    template <class List, class G>
    static void Shuffle(List& list, G& g) {
        for (int i = static_cast<int>(std::size(list)); i > 1; --i)
            std::swap(list[static_cast<size_t>(i - 1)], list[static_cast<size_t>(g.Next(0, i))]);
    }
    template <class List>
    static void Shuffle(List& list) {
        TimeSeededRandom g;
        Shuffle(list, g);
    }

    template <class List>
    static const typename List::value_type& Head(const List& list) {
        return NonEmpty(list, "Head")[0];
    }
    template <class List>
    static const typename List::value_type& Front(const List& list) {
        return NonEmpty(list, "Front")[0];
    }
    template <class List>
    static const typename List::value_type& Back(const List& list) {
        return NonEmpty(list, "Back")[std::size(list) - 1];
    }
    // All but the first (none for an empty list).
    template <class List>
    static std::vector<typename List::value_type> Tail(const List& list) {
        if (std::size(list) == 0) return {};
        return {std::next(std::begin(list)), std::end(list)};
    }
    template <class List>
    static bool Empty(const List& list) {
        return std::size(list) == 0;
    }

private:
    template <class Row>
    static float RatioOf(const Row& row) {
        if constexpr (requires { row->ratio; })
            return row ? row->ratio : 0.0f;
        else
            return row.ratio;
    }

    template <class T, class G>
    static typename std::vector<T>::iterator ChooseRatioIndex(std::vector<T>& list, G& g) {
        float sum = 0;
        for (const auto& row : list) sum += RatioOf(row);
        float target = sum * static_cast<float>(g.NextDouble());
        float running = 0;
        for (auto it = list.begin(); it != list.end(); ++it) {
            running += RatioOf(*it);
            if (running > target) return it;
        }
        return list.end();
    }

    template <class List>
    static const List& NonEmpty(const List& list, const char* what) {
        if (std::size(list) == 0) throw std::out_of_range(std::string(what) + ": the list is empty");
        return list;
    }
};

// The same helpers, named for arrays (std::array and other fixed-size ranges).
class ArrayExtensions : public ListExtensions {};
