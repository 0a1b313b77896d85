// LoadXml's well-formedness check on the simulated Windows, by expat.
#include <expat.h>

#include "platform/simulated/runtime_classes.h"

namespace bramlith::simulated {
namespace {

// MSXML's XML_E_* codes (0xC00CE5xx), the family Windows.Data.Xml.Dom gives
// for text it cannot load: the common cases get Windows's code for them, the
// rest a syntax error of the same family.
constexpr HRESULT kXmlMissingRoot = static_cast<HRESULT>(0xC00CE558);
constexpr HRESULT kXmlInvalidAtTopLevel = static_cast<HRESULT>(0xC00CE556);
constexpr HRESULT kXmlEndTagMismatch = static_cast<HRESULT>(0xC00CE56D);
constexpr HRESULT kXmlSyntaxError = static_cast<HRESULT>(0xC00CE513);

}  // namespace

HRESULT CheckWellFormedXml(std::u16string_view xml) {
  // The text is already decoded, so any encoding its declaration names is ignored.
  XML_Parser parser = XML_ParserCreate("UTF-16LE");
  auto status = XML_Parse(parser, reinterpret_cast<const char*>(xml.data()),
                          static_cast<int>(xml.size() * sizeof(char16_t)), XML_TRUE);
  XML_Error error = XML_GetErrorCode(parser);
  XML_ParserFree(parser);
  if (status == XML_STATUS_OK) return S_OK;
  switch (error) {
    case XML_ERROR_NO_ELEMENTS: return kXmlMissingRoot;
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT: return kXmlInvalidAtTopLevel;
    case XML_ERROR_TAG_MISMATCH: return kXmlEndTagMismatch;
    default: return kXmlSyntaxError;
  }
}

}  // namespace bramlith::simulated
