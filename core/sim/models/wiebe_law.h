#pragma once
// The constants of the Wiebe burn law that diesels burn by: the combustion
// model sets them once per cycle and the cylinder sub-step reads them.
namespace vm {

struct WiebeLaw {
  double WiebeScale = 0;
  double WiebeEfficiency = 0;
  double WiebeExponent = 0;
};

}  // namespace vm
