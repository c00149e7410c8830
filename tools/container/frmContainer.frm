# The control test container's window: place a control by ProgID on the design form, select it,
# show its property sheet and its About box, edit its properties, save and open the form.
# Rows of the property list are made visible as the selected control's members need them.
begin Form frmContainer
  Caption = "Mottlet Test Container"
  BorderStyle = 1
  StartUpPosition = 0
  Left = 300
  Top = 300
  ClientWidth = 5400
  ClientHeight = 5730
  begin Label lblProgID
    Caption = "ProgID:"
    AutoSize = True
    Left = 120
    Top = 180
  end
  begin TextBox txtProgID
    Text = "Mottlet.MottletView"
    Left = 960
    Top = 120
    Width = 2880
    Height = 315
    TabIndex = 0
  end
  begin CommandButton cmdPlace
    Caption = "&Place"
    Left = 3960
    Top = 120
    Width = 1320
    Height = 330
    TabIndex = 1
  end
  begin Label lblSelected
    Caption = "Selected:"
    AutoSize = True
    Left = 120
    Top = 600
  end
  begin Label labSelected
    Caption = "(none)"
    BorderStyle = 1
    Left = 960
    Top = 540
    Width = 2880
    Height = 315
  end
  begin CommandButton cmdNext
    Caption = "&Next control"
    Enabled = False
    Left = 3960
    Top = 540
    Width = 1320
    Height = 330
    TabIndex = 2
  end
  begin CommandButton cmdProperties
    Caption = "P&roperties..."
    Enabled = False
    Left = 120
    Top = 960
    Width = 1245
    Height = 330
    TabIndex = 3
  end
  begin CommandButton cmdAbout
    Caption = "&About..."
    Enabled = False
    Left = 1445
    Top = 960
    Width = 1245
    Height = 330
    TabIndex = 4
  end
  begin CommandButton cmdSave
    Caption = "&Save..."
    Left = 2770
    Top = 960
    Width = 1245
    Height = 330
    TabIndex = 5
  end
  begin CommandButton cmdOpen
    Caption = "&Open..."
    Left = 4035
    Top = 960
    Width = 1245
    Height = 330
    TabIndex = 6
  end
  begin Label lblProperties
    Caption = "Properties (click one to change it):"
    AutoSize = True
    Left = 120
    Top = 1440
  end
  begin CommandButton cmdUp
    Caption = "&Up"
    Visible = False
    Left = 4080
    Top = 1380
    Width = 600
    Height = 300
    TabIndex = 7
  end
  begin CommandButton cmdDown
    Caption = "Do&wn"
    Visible = False
    Left = 4680
    Top = 1380
    Width = 600
    Height = 300
    TabIndex = 8
  end
  begin Label labName(0)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 120
    Top = 1740
    Width = 1800
    Height = 285
  end
  begin Label labValue(0)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 1920
    Top = 1740
    Width = 3360
    Height = 285
  end
  begin Label labName(1)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 120
    Top = 2025
    Width = 1800
    Height = 285
  end
  begin Label labValue(1)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 1920
    Top = 2025
    Width = 3360
    Height = 285
  end
  begin Label labName(2)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 120
    Top = 2310
    Width = 1800
    Height = 285
  end
  begin Label labValue(2)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 1920
    Top = 2310
    Width = 3360
    Height = 285
  end
  begin Label labName(3)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 120
    Top = 2595
    Width = 1800
    Height = 285
  end
  begin Label labValue(3)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 1920
    Top = 2595
    Width = 3360
    Height = 285
  end
  begin Label labName(4)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 120
    Top = 2880
    Width = 1800
    Height = 285
  end
  begin Label labValue(4)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 1920
    Top = 2880
    Width = 3360
    Height = 285
  end
  begin Label labName(5)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 120
    Top = 3165
    Width = 1800
    Height = 285
  end
  begin Label labValue(5)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 1920
    Top = 3165
    Width = 3360
    Height = 285
  end
  begin Label labName(6)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 120
    Top = 3450
    Width = 1800
    Height = 285
  end
  begin Label labValue(6)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 1920
    Top = 3450
    Width = 3360
    Height = 285
  end
  begin Label labName(7)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 120
    Top = 3735
    Width = 1800
    Height = 285
  end
  begin Label labValue(7)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 1920
    Top = 3735
    Width = 3360
    Height = 285
  end
  begin Label labName(8)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 120
    Top = 4020
    Width = 1800
    Height = 285
  end
  begin Label labValue(8)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 1920
    Top = 4020
    Width = 3360
    Height = 285
  end
  begin Label labName(9)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 120
    Top = 4305
    Width = 1800
    Height = 285
  end
  begin Label labValue(9)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 1920
    Top = 4305
    Width = 3360
    Height = 285
  end
  begin Label labName(10)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 120
    Top = 4590
    Width = 1800
    Height = 285
  end
  begin Label labValue(10)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 1920
    Top = 4590
    Width = 3360
    Height = 285
  end
  begin Label labName(11)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 120
    Top = 4875
    Width = 1800
    Height = 285
  end
  begin Label labValue(11)
    BorderStyle = 1
    BackColor = 0x80000005
    Visible = False
    Left = 1920
    Top = 4875
    Width = 3360
    Height = 285
  end
  begin Label lblValue
    Caption = "Value:"
    AutoSize = True
    Left = 120
    Top = 5340
  end
  begin TextBox txtValue
    Enabled = False
    Left = 1920
    Top = 5280
    Width = 2160
    Height = 315
    TabIndex = 9
  end
  begin CommandButton cmdSet
    Caption = "S&et"
    Enabled = False
    Left = 4200
    Top = 5280
    Width = 1080
    Height = 330
    TabIndex = 10
  end
end
