# The property sheet: one page on a tab, with OK, Cancel and Apply. Form_Load lays it out
# around the page's own size.
begin Form PropertySheet
  Caption = "Properties"
  BorderStyle = 3
  StartUpPosition = 2
  ShowInTaskbar = False
  ClientWidth = 6285
  ClientHeight = 4500
  begin Label Tab
    Caption = "Page"
    BorderStyle = 1
    Alignment = 2
    Left = 120
    Top = 120
    Width = 1200
    Height = 300
  end
  begin PageArea Page
    Left = 120
    Top = 405
    Width = 6045
    Height = 3495
    TabIndex = 0
  end
  begin CommandButton OK
    Caption = "OK"
    Width = 1095
    Height = 375
    TabIndex = 1
  end
  begin CommandButton Cancel
    Caption = "Cancel"
    Width = 1095
    Height = 375
    TabIndex = 2
  end
  begin CommandButton Apply
    Caption = "&Apply"
    Enabled = False
    Width = 1095
    Height = 375
    TabIndex = 3
  end
end
