// Makes a run-time cast between two unrelated types, discarding the result.
struct AttackParams {};
struct Params {
    virtual ~Params() = default;
};
void Hit(Params& p) { (void)dynamic_cast<AttackParams*>(&p); }
