#pragma once
// The design package of a job: a password-protected ZIP (".qelt") in the order's folder on the
// production file store, holding "header.xml" (which embeds the folder's XML files) and every
// other file of the folder.

#include <iosfwd>
#include <string>
#include <vector>

namespace KTV
{

// Called by the export manager once for each temporary folder an export target wrote; the caller
// deletes the folder afterwards. Rewrites <folder>/header.xml: the declaration, the "ostrel"
// element and the "case" tag (job and its order id from the workflow facade), then the bytes of
// every other file of the folder whose extension is exactly ".xml", unchanged, in directory
// order, then "</case>" and "</ostrel>". Zips the header and every other entry into
// <order folder>/CAD/<job>.qelt (zipWithPassword), replacing an earlier package only once the
// new one is complete, with the password "Export" / "DesignPackagePassword" of the
// installation's secrets file (never logged; the copy read here is overwritten afterwards).
// Throws std::runtime_error: "Cannot create XML header file", "Order folder outside the file
// store: " + folder (confinedOrderFolder), an empty or missing password naming the setting,
// "Cannot create ZIP archive", or the workflow facade's error for a job without order.
void writeDesignPackage(int job, const std::string& folder);

// Lines 1 to 3 of the header, each ending in "\n".
void writeDesignPackageHeader(std::ostream& out, int job, int orderId);

// Writes archive (replaced whole, and only once the new one is complete) as a ZIP with one
// entry for each of files, named by its file name: a regular file by its bytes, a symbolic link
// by its target, a folder as "name/" with its content below it, recursively. Files and links are
// enciphered with password by ZipCrypto (traditional PKWARE), in this process through libzip;
// the password goes to no other program and into no message. An empty password throws
// std::runtime_error naming the setting; an empty list, an entry that is none of those three or
// cannot be read, and any libzip failure throw "Cannot create ZIP archive" and leave what was
// at archive as it was, with no partial file beside it.
void zipWithPassword(const std::vector<std::string>& files, const std::string& archive,
                     const std::string& password);

// The workflow system's order folder, made absolute and normalised, when it lies under the
// setting "Export" / "DesignPackageRoot" (an empty or missing root refuses every folder), holds
// no ".." and does not begin with "-"; otherwise throws std::runtime_error "Order folder outside
// the file store: " + orderFolder.
std::string confinedOrderFolder(const std::string& orderFolder);

} // namespace KTV
