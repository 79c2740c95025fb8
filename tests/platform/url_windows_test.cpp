// Document addresses made from paths as Windows writes them: built into the
// Windows tests only, since elsewhere a backslash or a drive is part of a
// name.
#include "document_address_test.h"
#include "named_cases.h"

INSTANTIATE_TEST_SUITE_P(
    WindowsAddresses, DocumentAddressTest,
    testing::Values(
        AddressCase{"Backslashes", "help.html", "C:\\Users\\Ali\\Quorvane",
                    "file:///C:/Users/Ali/Quorvane/help.html"},
        AddressCase{"DocumentOnAnotherDrive", "D:\\docs\\help.html", "C:\\Quorvane",
                    "file:///D:/docs/help.html"},
        AddressCase{"LowerCaseDrive", "help.html", "c:\\games", "file:///c:/games/help.html"},
        // UTF-8 throughout: the ANSI code page has no Arabic letters.
        AddressCase{"ArabicFolder", "help.html",
                    "C:\\Users\\\xD9\x8A\xD9\x88\xD8\xB3\xD9\x81\\Quorvane",
                    "file:///C:/Users/%D9%8A%D9%88%D8%B3%D9%81/Quorvane/help.html"}),
    CaseName());
