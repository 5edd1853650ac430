#pragma once

namespace slowshot {

/// How a collect burst splits an amount into flying icons: ten flights from 10 up, the first nine
/// carrying a tenth and the last the rest; one flight of 1 each below 10; nothing at 0 or less.
/// The flights always add up to the amount.
struct CollectSplit {
    int flights = 0;
    int unit = 0;     ///< carried by every flight but the last
    int unitEnd = 0;  ///< carried by the last flight

    static constexpr int kMostFlights = 10;

    static CollectSplit Of(int value) {
        if (value <= 0) return {};
        if (value < kMostFlights) return {value, 1, 1};
        const int unit = value / kMostFlights;
        return {kMostFlights, unit, unit + value % kMostFlights};
    }
    /// The whole amount.
    int Total() const { return flights > 0 ? unit * (flights - 1) + unitEnd : 0; }
    /// What the flight numbered `index` (from 0) carries.
    int AmountOf(int index) const { return index + 1 == flights ? unitEnd : unit; }

    bool operator==(const CollectSplit&) const = default;
};

}  // namespace slowshot
