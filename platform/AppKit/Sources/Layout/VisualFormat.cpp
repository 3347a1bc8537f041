/*
 * Turns a visual format into constraints in one pass from left to right, without building a tree.
 * The parser settles direction and attributes first, then alternates between a view and the
 * connection that follows it. A connection is held back until the next view or '|' shows what it
 * leads to, and only then becomes constraints. The reading functions share one position and the
 * emit functions append to one list, so their call order decides both what is read and the order
 * of the result. Errors throw, so a partial list is never returned.
 */
#include "AppKit/Layout/VisualFormat_p.h"

#include "AppKit/Layout/LayoutView.h"

#include <cctype>
#include <charconv>
#include <optional>

using Attribute = NSLayoutConstraint::Attribute;
using Relation = NSLayoutConstraint::Relation;
using Options = NSLayoutConstraint::FormatOptions;

namespace VisualFormat {

namespace {

// One condition on a spacing or a size. When view is set, emitSize relates the two sizes and
// ignores constant.
struct Predicate {
    // Stays equal when no operator is written, so "[a(20)]" means the same as "[a(==20)]".
    Relation relation = Relation::equal;
    CGFloat constant = 0;
    LayoutView* view = nullptr;  // "[v(==w)]": the view whose size it is related to
    float priority = 1000;
};

struct Connection {
    // Nothing between two elements is flush, a single "-" is standard, and "-8-" or "-(>=8)-" is
    // explicit; predicates is filled for the last kind only.
    enum class Kind { flush, standard, explicitSpacing } kind = Kind::flush;
    std::vector<Predicate> predicates;
};

class Parser {
public:
    Parser(const std::string& format, std::uint32_t options, const std::map<std::string, CGFloat>& metrics,
           const std::map<std::string, LayoutView*>& views)
        : text_(format), options_(options), metrics_(metrics), views_(views) {}

    // For "|-8-[a(20)]-[b]|" the result is, in order: a.leading == superview.leading + 8, a.width
    // == 20, b.leading == a.trailing + standardSiblingSpacing, superview.trailing == b.trailing.
    NSLayoutConstraint::List parse() {
        // The prefix must be read before chooseAttributes, which depends on vertical_. Without a
        // prefix the format is horizontal.
        if (text_.starts_with("H:")) {
            position_ = 2;
        } else if (text_.starts_with("V:")) {
            position_ = 2;
            vertical_ = true;
        }
        chooseAttributes();

        // A connection is read here only after '|', so a format starting with "-[a]" fails for
        // want of a view.
        bool leadingEdge = consume('|');
        Connection pending = leadingEdge ? connection() : Connection{};
        LayoutView* previous = nullptr;
        // The body runs at least once, so previous is set when the trailing edge is emitted.
        do {
            if (peek() != '[') fail("expected a view");
            std::vector<Predicate> sizes;
            LayoutView* view = viewElement(sizes);
            if (previous)
                emitBetween(*previous, *view, pending);
            else if (leadingEdge)
                emitLeadingEdge(*view, pending);
            for (const Predicate& size : sizes) emitSize(*view, size);
            // Each view is aligned with its predecessor, which chains all of them to the first.
            if (previous)
                for (Attribute attribute : alignments_) emit(*view, attribute, Relation::equal, previous, attribute, 0, 1000);
            previous = view;
            pending = connection();
        } while (peek() == '[');

        // A final spacing without a target, as in "[a]-8-", ends in the error branch; plain "[a]"
        // leaves a flush connection and is complete.
        if (consume('|'))
            emitTrailingEdge(*previous, pending);
        else if (pending.kind != Connection::Kind::flush)
            fail("a connection must lead to a view or to '|'");
        if (position_ != text_.size()) fail("unexpected character");
        // Moving the list out empties the parser, so parse() is meant to run once per instance.
        return std::move(result_);
    }

private:
    [[noreturn]] void fail(const std::string& reason) const {
        throw NSLayoutConstraint::Error(NSLayoutConstraint::Error::Kind::invalidFormat,
                                        "Unable to parse constraint format: " + reason + " at position " +
                                            std::to_string(position_) + " of \"" + text_ + "\"");
    }

    // Returns '\0' at the end of the text, which matches no token, digit or letter, so callers
    // need no bounds check of their own.
    char peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }

    bool consume(char c) {
        if (peek() != c) return false;
        ++position_;
        return true;
    }

    // Near the end compare sees a shorter piece, which is unequal; position_ never exceeds the
    // text's size, so compare does not throw.
    bool consume(std::string_view token) {
        if (text_.compare(position_, token.size(), token) != 0) return false;
        position_ += token.size();
        return true;
    }

    void chooseAttributes() {
        // Vertical formats ignore the direction bits, which matter only for the choice between
        // leading/trailing and left/right.
        if (vertical_) {
            leading_ = Attribute::top;
            trailing_ = Attribute::bottom;
            size_ = Attribute::height;
        } else {
            switch (options_ & Options::directionMask) {
            case Options::directionLeadingToTrailing: break;
            case Options::directionLeftToRight:
                leading_ = Attribute::left;
                trailing_ = Attribute::right;
                break;
            default: fail("the right-to-left direction is not supported");
            }
        }
        // The order of this table, not of the caller's flags, decides the order of the alignment
        // constraints.
        static constexpr std::pair<std::uint32_t, Attribute> bits[] = {
            {Options::alignAllLeft, Attribute::left},         {Options::alignAllRight, Attribute::right},
            {Options::alignAllTop, Attribute::top},           {Options::alignAllBottom, Attribute::bottom},
            {Options::alignAllLeading, Attribute::leading},   {Options::alignAllTrailing, Attribute::trailing},
            {Options::alignAllCenterX, Attribute::centerX},   {Options::alignAllCenterY, Attribute::centerY},
            {Options::alignAllLastBaseline, Attribute::lastBaseline},
            {Options::alignAllFirstBaseline, Attribute::firstBaseline},
        };
        std::uint32_t known = 0;
        for (auto [bit, attribute] : bits) {
            known |= bit;
            if (!(options_ & bit)) continue;
            bool across = attribute == Attribute::left || attribute == Attribute::right ||
                          attribute == Attribute::leading || attribute == Attribute::trailing ||
                          attribute == Attribute::centerX;
            // Alignment must be perpendicular to the layout: for "V:" left is allowed and top
            // fails, for "H:" the reverse.
            if (across != vertical_) fail("views cannot be aligned along the direction in which the format lays them out");
            alignments_.push_back(attribute);
        }
        // Catches bits of the mask that are not in the table, such as 7 and 8, the numbers of
        // width and height.
        if (options_ & Options::alignmentMask & ~known) fail("unknown alignment option");
    }

    // Returns an empty string and consumes nothing if no name starts here, which lets callers
    // choose their own error.
    std::string identifier() {
        std::size_t start = position_;
        // The cast is needed because the character functions are undefined for negative char
        // values.
        auto isStart = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
        auto isPart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        if (!isStart(peek())) return {};
        while (isPart(peek())) ++position_;
        return text_.substr(start, position_ - start);
    }

    // Returns nothing, with the position restored, when no number starts here, so that the caller
    // can try a name. Text that starts like a number but is malformed throws.
    std::optional<double> number(bool allowSign) {
        std::size_t start = position_;
        if (allowSign && (peek() == '-' || peek() == '+')) ++position_;
        std::size_t digits = position_;
        while (std::isdigit(static_cast<unsigned char>(peek())) || peek() == '.') ++position_;
        if (position_ == digits) {
            position_ = start;
            return std::nullopt;
        }
        // std::from_chars accepts a leading '-' but not a '+', so the plus is skipped.
        const char* first = text_.data() + start + (text_[start] == '+' ? 1 : 0);
        const char* last = text_.data() + position_;
        double value = 0;
        auto [end, error] = std::from_chars(first, last, value);
        // The scan takes any run of digits and dots; for "1.2.3" the conversion stops after "1.2"
        // and end differs from last.
        if (error != std::errc() || end != last) {
            // Moves back so that the message gives the start of the number.
            position_ = start;
            fail("malformed number");
        }
        return value;
    }

    CGFloat metric(const std::string& name) {
        auto it = metrics_.find(name);
        if (it == metrics_.end()) fail("'" + name + "' is not a key in the metrics dictionary");
        return it->second;
    }

    float priority() {
        std::optional<double> value = number(false);
        if (!value) {
            std::string name = identifier();
            if (name.empty()) fail("expected a priority");
            value = metric(name);
        }
        if (!(*value > 0 && *value <= 1000)) fail("a priority must lie above 0 and at most at 1000");
        return static_cast<float>(*value);
    }

    // inView is true for the parentheses of a view and permits a view name as operand; spacings
    // accept numbers and metrics only.
    Predicate predicate(bool inView) {
        Predicate result;
        if (consume("=="))
            result.relation = Relation::equal;
        else if (consume("<="))
            result.relation = Relation::lessThanOrEqual;
        else if (consume(">="))
            result.relation = Relation::greaterThanOrEqual;

        if (std::optional<double> value = number(true)) {
            result.constant = *value;
        } else {
            std::string name = identifier();
            if (name.empty()) fail("expected a number, a metric or a view name");
            // Metrics are looked up first, so a name present in both maps is read as a metric.
            if (metrics_.count(name)) {
                result.constant = metrics_.at(name);
            } else if (inView && views_.count(name)) {
                result.view = views_.at(name);
            } else {
                fail("'" + name + "' is not a key in the " + std::string(inView ? "metrics or views" : "metrics") +
                     " dictionary");
            }
        }
        if (consume('@')) result.priority = priority();
        return result;
    }

    std::vector<Predicate> predicateList(bool inView) {
        std::vector<Predicate> predicates;
        do {
            predicates.push_back(predicate(inView));
        } while (consume(','));
        if (!consume(')')) fail("expected ')'");
        return predicates;
    }

    // Reads what lies between two elements, including the closing '-'. If there is no '-', nothing
    // is consumed and the result is flush.
    Connection connection() {
        if (!consume('-')) return {};
        if (peek() == '[' || peek() == '|') return {Connection::Kind::standard, {}};
        if (position_ == text_.size()) fail("a connection must lead to a view or to '|'");
        Connection result{Connection::Kind::explicitSpacing, {}};
        if (consume('(')) {
            result.predicates = predicateList(false);
        } else {
            Predicate spacing;
            // No sign is allowed because '-' is the delimiter here; a negative spacing needs
            // parentheses, as in "-(-8)-".
            if (std::optional<double> value = number(false)) {
                spacing.constant = *value;
            } else {
                std::string name = identifier();
                if (name.empty()) fail("expected a spacing");
                spacing.constant = metric(name);
            }
            result.predicates.push_back(spacing);
        }
        if (!consume('-')) fail("expected '-' after the spacing");
        return result;
    }

    LayoutView* viewElement(std::vector<Predicate>& sizes) {
        // parse() has already seen the '[', so the result needs no test.
        consume('[');
        std::string name = identifier();
        if (name.empty()) fail("expected a view name");
        auto it = views_.find(name);
        if (it == views_.end() || !it->second) fail("'" + name + "' is not a key in the views dictionary");
        if (consume('(')) sizes = predicateList(true);
        if (!consume(']')) fail("expected ']'");
        return it->second;
    }

    // Reduces the three kinds to a list of predicates, so the emit functions need one loop. A
    // flush connection becomes the default predicate, == 0 at priority 1000.
    std::vector<Predicate> spacingsOf(const Connection& connection, CGFloat standard) const {
        switch (connection.kind) {
        case Connection::Kind::flush: return {Predicate{}};
        case Connection::Kind::standard: return {Predicate{Relation::equal, standard, nullptr, 1000}};
        case Connection::Kind::explicitSpacing: break;
        }
        return connection.predicates;
    }

    // '|' has no view of its own, so it is resolved from the view next to it, separately for each
    // end of the format.
    LayoutView& superviewOf(LayoutView& view) {
        if (!view.superview())
            fail("'|' stands for the superview of " + view.layoutDescription() + ", which has none");
        return *view.superview();
    }

    void emit(LayoutView& first, Attribute firstAttribute, Relation relation, LayoutView* second,
              Attribute secondAttribute, CGFloat constant, float priority) {
        auto constraint =
            NSLayoutConstraint::constraintWithItem(&first, firstAttribute, relation, second, secondAttribute, 1, constant);
        // constraintWithItem takes no priority and starts at 1000, so it is set afterwards, while
        // the constraint is still inactive.
        constraint->setPriority(NSLayoutConstraint::Priority(priority));
        result_.push_back(std::move(constraint));
    }

    void emitLeadingEdge(LayoutView& view, const Connection& connection) {
        LayoutView& superview = superviewOf(view);
        for (const Predicate& p : spacingsOf(connection, standardEdgeSpacing))
            emit(view, leading_, p.relation, &superview, leading_, p.constant, p.priority);
    }

    // The later view comes first, so a positive spacing opens a gap: "[a]-(>=8)-[b]" gives
    // b.leading >= a.trailing + 8.
    void emitBetween(LayoutView& before, LayoutView& after, const Connection& connection) {
        for (const Predicate& p : spacingsOf(connection, standardSiblingSpacing))
            emit(after, leading_, p.relation, &before, trailing_, p.constant, p.priority);
    }

    // The superview comes first here, unlike at the leading edge. This keeps an inset positive and
    // ">=" meaning "at least": "[a]-(>=8)-|" gives superview.trailing >= a.trailing + 8.
    void emitTrailingEdge(LayoutView& view, const Connection& connection) {
        LayoutView& superview = superviewOf(view);
        for (const Predicate& p : spacingsOf(connection, standardEdgeSpacing))
            emit(superview, trailing_, p.relation, &view, trailing_, p.constant, p.priority);
    }

    void emitSize(LayoutView& view, const Predicate& p) {
        if (p.view)
            emit(view, size_, p.relation, p.view, size_, 0, p.priority);
        else
            emit(view, size_, p.relation, nullptr, Attribute::notAnAttribute, p.constant, p.priority);
    }

    // The text and both maps are references to the caller's objects and must outlive the parser.
    const std::string& text_;
    std::uint32_t options_;
    const std::map<std::string, CGFloat>& metrics_;
    const std::map<std::string, LayoutView*>& views_;
    std::size_t position_ = 0;
    bool vertical_ = false;
    // These defaults serve horizontal formats read from leading to trailing; chooseAttributes
    // replaces them in the other cases.
    Attribute leading_ = Attribute::leading;
    Attribute trailing_ = Attribute::trailing;
    Attribute size_ = Attribute::width;
    std::vector<Attribute> alignments_;
    NSLayoutConstraint::List result_;
};

}  // namespace

// The temporary parser lives until parse() has returned, within the lifetime of the arguments it
// refers to.
NSLayoutConstraint::List constraints(const std::string& format, std::uint32_t options,
                                     const std::map<std::string, CGFloat>& metrics,
                                     const std::map<std::string, LayoutView*>& views) {
    return Parser(format, options, metrics, views).parse();
}

}  // namespace VisualFormat
