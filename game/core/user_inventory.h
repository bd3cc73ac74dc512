#pragma once
// UserInventory: the soft-currency counter, made on first use and kept for the whole process.

namespace rezo {

// The player's soft currency; only the currency display reads it.
class UserInventory {
public:
    static UserInventory& Instance();

    int Vivuzaz() const { return vivuzaz; }
    void SetVivuzaz(int value) { vivuzaz = value; }

private:
    int vivuzaz = 0;
};

}  // namespace rezo
