/*
 * Turns order numbers into ten-character text through padLeft, with blanks for one form and zeros
 * for the other; the overloads with an output argument assign the result of the returning ones.
 */
#include "data/orders/OrderNumberText.h"

#include "services/Padding.h"

namespace KTV
{

std::string toCoNum(int number)
{
    return padLeft(static_cast<long long>(number), 10, ' ');
}
void toCoNum(int number, std::string& text)
{
    text = toCoNum(number);
}

std::string toOrderReference(int number)
{
    return padLeft(static_cast<long long>(number), 10, '0');
}
std::string toOrderReference(const std::string& number)
{
    return padLeft(number, 10, '0');
}
void toOrderReference(int number, std::string& text)
{
    text = toOrderReference(number);
}

} // namespace KTV
