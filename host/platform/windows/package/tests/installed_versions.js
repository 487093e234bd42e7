// Prints the version of every installed product of one upgrade code, a line
// each, as Windows Installer reports them. Run with cscript under Wine:
//   cscript //nologo installed_versions.js {UPGRADE-CODE}
var installer = new ActiveXObject("WindowsInstaller.Installer");
var products = installer.RelatedProducts(WScript.Arguments(0));
for (var i = 0; i < products.Count; i++)
  WScript.Echo(installer.ProductInfo(products.Item(i), "VersionString"));
